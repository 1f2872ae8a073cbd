#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each for a while from a small seed corpus that
# this script writes. Not part of the tests. Findings (crash-*, leak-*, timeout-* files) land in
# build-fuzz/fuzz/artifacts/<target>/; the corpus grows in build-fuzz/fuzz/corpus/<target>/.
# Usage: fuzz/run.sh [seconds per target, default 60] [target...]   (targets without the "fuzz_" prefix)
#        JOBS=n runs n targets at once (default 1); BUILD_JOBS=n limits the build (default: cores, at most 8).
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
seconds="${1:-60}"
shift || true
all_targets=(project_file ini_file code_page settings_xml language_file radio_link firmware_file)
targets=("${@:-${all_targets[@]}}")
((${#targets[@]} == 0)) && targets=("${all_targets[@]}")
jobs="${JOBS:-1}"
build_jobs="${BUILD_JOBS:-$(nproc)}"
((build_jobs > 8)) && build_jobs=8

# clang with its fuzzer and sanitizer runtimes. Debian's clang only recommends the runtimes
# (libclang-rt-N-dev), so a lean install lacks them; they are installed here, when missing, rather than by
# setup.sh, which the normal build runs.
can_link_fuzzer() {
    command -v clang++ >/dev/null &&
        clang++ -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - 2>/dev/null \
            <<<'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
}
if ! can_link_fuzzer; then
    if command -v clang++ >/dev/null; then
        missing=("libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev")
    else
        missing=(clang libclang-rt-dev)
    fi
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
            "${missing[@]}" || exit 1
    can_link_fuzzer || { echo "clang++ still cannot link a fuzz target" >&2; exit 1; }
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRD482_FUZZ=ON \
    >/dev/null || exit 1
cmake --build "$build" --parallel "$build_jobs" --target fuzz_targets default_files || exit 1

corpus_root="$build/fuzz/corpus"
seed() { # seed <target> <name> <printf format> [args...]
    local dir="$corpus_root/$1"
    mkdir -p "$dir"
    # shellcheck disable=SC2059
    printf "$3" "${@:4}" >"$dir/$2"
}

write_seeds() {
    local dir="$corpus_root/project_file"
    mkdir -p "$dir"
    for name in default611vc.R482 default619uk.R482 default6200ua.R482; do
        [ -f "$build/bin/$name" ] && cp "$build/bin/$name" "$dir/$name"
    done
    # Short inputs patch this file (see ProjectFileFuzz.cpp); a few patches start that corpus.
    cp "$build/bin/default611vc.R482" "$build/fuzz/fuzz_project_file/base.R482"
    seed project_file patches '\x00\x01\x00\x05\x00\x10\x20\x7f\x01\x30\x00\xff\x00\x0f\xfe\x00\x01\xd0\x00\x20'
    seed ini_file log '[LOG_INFO]\r\nDEF_LOG_NAME=rd482.log\r\nLOG_LEVEL0=6\r\nLOG_NAME1="comm.log"\r\n'
    seed ini_file brelm '\xEF\xBB\xBF; comment\n[Setting]\nPort = 3\n\n[Other]\nKey=\x27quoted\x27\n'
    seed settings_xml minimal '<?xml version="1.0" encoding="utf-8"?>\n<InitialFile>\n<Configure>\n<ComPort>1</ComPort>\n</Configure>\n<Hardware>\n<FreqBand>2</FreqBand>\n</Hardware>\n</InitialFile>\n'
    seed settings_xml language '<InitialFile><LanguageFilePath><Language>ru.xml</Language></LanguageFilePath></InitialFile>'
    seed language_file minimal '<?xml version="1.0" encoding="utf-8"?>\n<Texts screenfont="Courier New" printfont="Arial" xml:lang="ru">\n<Menu>\n<RID_33061><base>Save changes to</base><string>\xd0\xa1\xd0\xbe\xd1\x85\xd1\x80\xd0\xb0\xd0\xbd\xd0\xb8\xd1\x82\xd1\x8c</string><print>P</print></RID_33061>\n<RID_70000><base>OK</base><string>Ja</string></RID_70000>\n<RID_70000><base>msec</base><string>ms</string></RID_70000>\n</Menu>\n</Texts>\n'
    seed code_page western '\x00Caf\xe9 \x80\x81\xff'
    seed code_page cyrillic '\x01\xc0\xc1\xc2 \xa8\xb8\x98'
    seed firmware_file rddata 'Name\nVer\n05A0\nf.brm\nchip\nHW093MOBILE 2010\n0A1B2C\n[RDData]\n0480\n01595959595959595959595959595959590005A0\n'
    seed code_page utf8 '\x00\xd0\x9f\xd1\x80\xd0\xb8 ru-RU en-us \xe2\x82\xac'
    # Radio link: choice, line flags, two arguments, then what the line delivers after the echo.
    seed radio_link meter '\x04\x00\x00\x00\x00\x00\x31\x00\x08\x01\x02\x03\x04\x05\x06\x07\x5b'
    seed radio_link ack '\x06\x00\x00\x21\x00\x00\x06'
    seed radio_link nak '\x09\x00\x00\x00\x00\x00\x15\x15\x06'
    seed radio_link eeprom '\x00\x00\x01\x00\x00\x01\xf4\x00\x03\xab\xcd\x6f'
    seed radio_link connect '\x0c\x00\x00\x02\x00\x00\x00\x50\x40'
}

run_target() {
    local name="$1" binary="$build/fuzz/fuzz_$1/fuzz_$1"
    local artifacts="$build/fuzz/artifacts/$name" log="$build/fuzz/$name.log"
    local extra=()
    [[ $name == settings_xml || $name == language_file ]] && extra+=("-dict=$root/fuzz/xml.dict")
    mkdir -p "$artifacts"
    (cd "$(dirname "$binary")" && "$binary" "$corpus_root/$name" -max_total_time="$seconds" -timeout=25 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "${extra[@]}" >"$log" 2>&1)
    local status=$?
    echo "fuzz_$name: exit $status, $(grep -c . <(ls "$artifacts")) finding(s); log $log"
    return $status
}

write_seeds
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tools/sanitize.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=0
running=0
for name in "${targets[@]}"; do
    if [ ! -x "$build/fuzz/fuzz_$name/fuzz_$name" ]; then
        echo "no fuzz target fuzz_$name" >&2
        failed=1
        continue
    fi
    run_target "$name" &
    running=$((running + 1))
    if ((running >= jobs)); then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while ((running > 0)); do
    wait -n || failed=1
    running=$((running - 1))
done
exit $failed
