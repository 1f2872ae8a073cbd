#!/usr/bin/env bash
# Keeps the source folders in their layers: reads every #include "..." under src/ and fails, one line per
# offence, on an include into a folder of the same or a higher layer than the including file's folder, on
# two folders that include each other, and on files of one folder that include each other in a loop (a
# file's header and source are one unit; a loop is a set of units that reach each other through the
# includes of their folder). Every folder of src/ must have a place in the table, so a new folder is placed
# on purpose. Break a file loop by moving what both sides need into a header of its own, by a forward
# declaration, or by moving a function to the file it belongs to.
#
#   tools/check_layers.sh           check; exit 1 on any offence
#   tools/check_layers.sh --graph   print the folder include graph (edges with their include counts), the
#                                   folders that include each other and the edges into the shell
#   tools/check_layers.sh --file-loops
#                                   list only the loops of files inside a folder; exit 1 when there is one
#
# The layers, lowest first: one line is one layer, and a folder may include only the folders of the lines
# above it; folders on one line stand beside each other and include none of each other. The window-free
# folders (their code goes to the library core) come first, then the window folders by library: ui
# (platform, share, common, frame), pages (the feature windows), then the three programs side by side: their
# window-free code (above pages, so that no page reaches it), their windows (shell = app/ui, brelm,
# vocamint) and their mains. Window-free code never includes a window folder (a ui/ subfolder).
LAYERS='
core
image
share
common
frame
channel
zone
settings/operation
settings/hardware
signal/twotone_dtmf
signal/fivetone signal/mdc1200
download
serial
alignment help
platform/ui
share/ui
common/ui
frame/ui
channel/ui
zone/ui
settings/hardware/ui
settings/operation/ui
signal/twotone_dtmf/ui
signal/fivetone/ui signal/mdc1200/ui
serial/ui
alignment/ui help/ui
app brelm vocamint
app/ui brelm/ui vocamint/ui
app/program brelm/program vocamint/program
'

set -euo pipefail
cd "$(dirname "$0")/.."
LAYERS="$LAYERS" exec python3 - "$@" <<'PYTHON'
import collections
import os
import re
import sys

SOURCE_ROOT = "src"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

layer_of = {}
for level, line in enumerate(l for l in os.environ["LAYERS"].splitlines() if l.strip()):
    for folder in line.split():
        layer_of[folder] = level

# edges[(from folder, to folder)] = the includes that make the edge, as "file -> header"
edges = collections.defaultdict(list)
# unit_edges[unit] = the units of the same folder it includes; a unit is a file's path without its extension
unit_edges = collections.defaultdict(set)
folders = set()
for directory, _, files in os.walk(SOURCE_ROOT):
    for name in sorted(files):
        if not name.endswith((".h", ".cpp")):
            continue
        path = os.path.join(directory, name)
        source = os.path.relpath(directory, SOURCE_ROOT)
        folders.add(source)
        with open(path, encoding="utf-8") as file:
            for header in INCLUDE.findall(file.read()):
                target = os.path.dirname(header)
                if target and target != source:
                    edges[(source, target)].append(f"{os.path.relpath(path, SOURCE_ROOT)} -> {header}")
                unit = os.path.splitext(os.path.relpath(path, SOURCE_ROOT))[0]
                included = os.path.splitext(header)[0]
                if target == source and included != unit:
                    unit_edges[unit].add(included)

def unit_loops():
    """The strongly connected sets of more than one unit (Tarjan's algorithm, iterative)."""
    index, low, on_stack, stack, loops = {}, {}, set(), [], []
    for root in sorted(unit_edges):
        if root in index:
            continue
        work = [(root, iter(sorted(unit_edges[root])))]
        index[root] = low[root] = len(index)
        stack.append(root)
        on_stack.add(root)
        while work:
            unit, successors = work[-1]
            for successor in successors:
                if successor not in index:
                    index[successor] = low[successor] = len(index)
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(unit_edges[successor]))))
                    break
                if successor in on_stack:
                    low[unit] = min(low[unit], index[successor])
            else:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[unit])
                if low[unit] == index[unit]:
                    members = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        members.append(member)
                        if member == unit:
                            break
                    if len(members) > 1:
                        loops.append(sorted(members))
    return sorted(loops)

def is_window_folder(folder):
    return folder.endswith("/ui") or folder.endswith("/program")


mutual = sorted((a, b) for (a, b) in edges if a < b and (b, a) in edges)

if sys.argv[1:] == ["--graph"]:
    for (a, b), includes in sorted(edges.items()):
        print(f"{a} -> {b} {len(includes)}")
    print(f"# {len(edges)} edges; {len(mutual)} pairs of folders include each other:")
    for a, b in mutual:
        print(f"#   {a} <-> {b} ({len(edges[(a, b)])} / {len(edges[(b, a)])})")
    into_app = sorted((a, b) for (a, b) in edges if (b == "app" or b.startswith("app/")) and not a.startswith("app/"))
    print(f"# {len(into_app)} edges into app/ from outside it:")
    for a, b in into_app:
        print(f"#   {a} -> {b} ({len(edges[(a, b)])})")
    sys.exit(0)
def loop_offences():
    return [f"{' <-> '.join(loop)}: the files include each other in a loop" for loop in unit_loops()]


if sys.argv[1:] == ["--file-loops"]:
    loops = loop_offences()
    for loop in loops:
        print(loop)
    sys.exit(1 if loops else 0)
if sys.argv[1:]:
    sys.exit("usage: tools/check_layers.sh [--graph | --file-loops]")

offences = []
for folder in sorted(folders | {b for (_, b) in edges}):
    if folder not in layer_of and os.path.isdir(os.path.join(SOURCE_ROOT, folder)):
        offences.append(f"{folder}: folder has no layer in tools/check_layers.sh")
for (a, b), includes in sorted(edges.items()):
    if not is_window_folder(a) and is_window_folder(b):
        offences += [f"{include}: the window-free {a} includes the windows of {b}" for include in includes]
    elif a in layer_of and b in layer_of and layer_of[b] >= layer_of[a]:
        what = "the higher layer" if layer_of[b] > layer_of[a] else "its neighbour in the layer"
        offences += [f"{include}: {a} includes {what} {b}" for include in includes]
for a, b in mutual:
    offences.append(f"{a} <-> {b}: the folders include each other ({edges[(a, b)][0]}; {edges[(b, a)][0]})")
offences += loop_offences()
for offence in offences:
    print(offence)
sys.exit(1 if offences else 0)
PYTHON
