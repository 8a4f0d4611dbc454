#!/usr/bin/env bash
# Writes qt/app/code-order.ld, the order in which the program's link lays out
# the code that runs (see code-order.py), from callgrind profiles of: the
# program's start-up without a window, the cold open of the benchmark script
# and its Save As PDF (the children of qp_cold_file_bench), then the program
# itself started with the script and with nothing, each run to its main
# window shown and a while after, under xvfb-run. Run it now and then, once
# the code has moved on: a stale order still works, only its gain shrinks.
#   scripts/code-order.sh [build folder, default build-bench]
# The build folder is configured with -DQM_BUILD_BENCH=ON and built here.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
jobs=${QM_JOBS:-4}
cmake --build "$build" --parallel "$jobs" --target quillmate qp_cold_file_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/config" "$work/runtime"
chmod 700 "$work/runtime"
script=bench/data/script-200.qmx
profile() {
  local out=$1
  shift
  env -u DBUS_SESSION_BUS_ADDRESS HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" \
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --demangle=no \
    --callgrind-out-file="$work/$out" "$@" >/dev/null 2>&1 || true
  [[ -s "$work/$out" ]] || { echo "no profile from: $*" >&2; exit 1; }
}
bench=$build/bench/qp_cold_file_bench
for step in services open pdf; do
  profile "cold-$step" "$bench" "--$step" "$work/results.txt" "$script" "$work/script.pdf"
done
# The program runs until the timeout ends it: under callgrind its main
# window shows after some seconds, and the reading of the dictionaries and
# the navigator's filling follow.
window-run() {
  local out=$1
  shift
  rm -rf "$work/home" "$work/runtime"
  mkdir -p "$work/home/config" "$work/runtime"
  chmod 700 "$work/runtime"
  env -u DBUS_SESSION_BUS_ADDRESS HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" \
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    timeout -s TERM 45 valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/$out" \
    "$build/app/quillmate" "$@" >/dev/null 2>&1 || true
  [[ -s "$work/$out" ]] || { echo "no profile of the program started with: $*" >&2; exit 1; }
}
window-run window-script "$script"
window-run window-empty
xerces=$(sed -n 's/^QM_XERCES_STATIC:FILEPATH=//p' "$build/CMakeCache.txt")
mapfile -t objects < <(find "$build" -name '*.a' -not -path '*/fuzz/*';
                       find "$build/app" "$build/bench/CMakeFiles/qp_cold_file_bench.dir" -name '*.o')
python3 scripts/code-order.py qt/app/code-order.ld --programs quillmate qp_cold_file_bench \
  --profiles "$work"/cold-services "$work"/cold-open "$work"/cold-pdf "$work"/window-script "$work"/window-empty \
  --objects "${objects[@]}" ${xerces:+"$xerces"}
