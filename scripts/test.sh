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
# On a small machine CTest runs two tests a core: a window test spends much
# of its time waiting on its X server, a timer or a child process, and one a
# core left the cores idle then (on 2 cores the run took 497 s at 2 at once,
# 311 s at 4). On a larger one the suite is short either way, and fewer
# window tests at once keep their waits far from their limits.
jobs=$(nproc 2>/dev/null || echo 2)
tests=$(( jobs <= 4 ? 2 * jobs : jobs ))
cd build
ctest --output-on-failure --parallel "$tests" --timeout 600
