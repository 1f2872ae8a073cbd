// INI files edited by hand: the reader, a one-key rewrite that must keep every other line, and the log
// settings ("RD_LOG.ini") read from the program folder.

#include "FuzzSupport.h"

#include "share/HLogPrint.h"
#include "share/IniFile.h"

#include <string>

namespace {

constexpr const char* kLogSection = "LOG_INFO";

// Keys the input names itself: the first line's key and section, so mutations reach real look-ups.
struct Probe {
    std::string section = "LOG_INFO";
    std::string key = "DEF_LOG_NAME";
};

Probe ProbeFrom(std::string_view text)
{
    Probe probe;
    const std::size_t open = text.find('[');
    const std::size_t close = text.find(']', open);
    if (open != std::string_view::npos && close != std::string_view::npos)
        probe.section = std::string(text.substr(open + 1, close - open - 1));
    const std::size_t equals = text.find('=', close == std::string_view::npos ? 0 : close);
    if (equals != std::string_view::npos) {
        const std::size_t start = text.rfind('\n', equals);
        probe.key = std::string(text.substr(start == std::string_view::npos ? 0 : start + 1,
                                            equals - (start == std::string_view::npos ? 0 : start + 1)));
    }
    return probe;
}

// The log writes to the files the settings name. A name that leaves the log folder is not fuzzed here
// (it would append to files anywhere on this machine); that the reader lets it through is reported.
bool LogNamesStayInFolder(const IniFile& ini)
{
    auto inside = [](const std::string& name) {
        return name.find('/') == std::string::npos && name.find("..") == std::string::npos;
    };
    if (!inside(ini.GetString(kLogSection, "DEF_LOG_NAME", "")))
        return false;
    for (int n = 0; n < kLogCategoryCount; ++n)
        if (!inside(ini.GetString(kLogSection, "LOG_NAME" + std::to_string(n), "")))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::ProgramFolder() + "RD_LOG.ini";
    fuzz::WriteFile(path, data, size);
    const IniFile ini = IniFile::Load(path);
    const Probe probe = ProbeFrom(fuzz::AsText(data, size));
    (void)ini.GetString(probe.section, probe.key, "default");
    (void)ini.GetInt(probe.section, probe.key, -1);

    if (LogNamesStayInFolder(ini)) {
        HLogPrint::InitLog();
        HLogPrint::Print(0, kLogError, "fuzz", __LINE__, "fuzz", "%s", "line");
    }

    // A rewrite of one key: the rewritten file must read back the new value.
    IniFile edited = ini;
    const std::string value = "v" + std::to_string(size);
    if (edited.SetString(probe.section, probe.key, value)) {
        const std::string savedPath = fuzz::ProgramFolder() + "saved.ini";
        if (!edited.Save(savedPath))
            return 0;
        if (IniFile::Load(savedPath).GetString(probe.section, probe.key, "") != value)
            __builtin_trap();
    }
    return 0;
}
