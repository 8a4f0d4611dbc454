#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs them. Kept lean so it fits beside the plain build
# on a small machine: no benchmarks, no program. Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
source scripts/sanitize-config.sh
configure_sanitized "$@"
# Only the test programs and the libraries they link: the program itself
# is built (and run) by the plain step already.
targets=$(cmake --build build-sanitize --target help | sed -n 's/^\([a-z0-9_]*_tests\):.*/\1/p')
cmake --build build-sanitize --parallel "$jobs" --target $targets
# On a small machine CTest runs two tests a core, as scripts/test.sh does:
# a sanitized window test waits much of its time on its X server, a timer
# or a child process (on 2 cores the tests took 774 s at 2 at once, 577-632
# s at 4). On a larger one the run is short either way.
tests=$(( jobs <= 4 ? 2 * jobs : jobs ))
cd build-sanitize
# The layering checks are scripts over the source tree: the plain run has
# them. The fuzz replays are scripts/fuzz-replay.sh's.
ctest --output-on-failure --parallel "$tests" --timeout 600 --exclude-regex '^(layering|fuzz)\.'
