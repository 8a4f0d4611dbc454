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
cd build-sanitize
# The layering checks are scripts over the source tree: the plain run has
# them. The fuzz replays are scripts/fuzz-replay.sh's.
ctest --output-on-failure --parallel "$jobs" --timeout 600 --exclude-regex '^(layering|fuzz)\.'
