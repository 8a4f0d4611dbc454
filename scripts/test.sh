#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest.
# The build is optimised but carries no debug information: writing and
# linking it would be a sixth of the build's time. It is the build folder and
# the flags of run.sh, so what that built is not built again. Extra
# arguments go to CMake and win over these defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh "$@"
# CTest runs two tests a core: a window test spends much of its time waiting
# on its X server, a timer or a child process, and one a core left the cores
# idle then (on 2 cores the run took 497 s at 2 at once, 311 s at 4).
jobs=$(nproc 2>/dev/null || echo 2)
cd build
ctest --output-on-failure --parallel $((2 * jobs)) --timeout 600
