#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs them. Kept lean so it fits beside the plain build
# on a small machine: -O1 with line tables only, no benchmarks, no program.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

# Any finding fails the test that shows it: undefined behaviour halts
# instead of printing and carrying on, and a leak fails the program that
# shows it. The options are exported before the build too, because test
# discovery runs every test program once while building.
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S . -B build-sanitize -G Ninja -DQM_BUILD_TESTS=ON -DQM_BUILD_BENCH=OFF \
      -DQM_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=Sanitize \
      -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1" >/dev/null
# Only the test programs and the libraries they link: the program itself
# is built (and run) by the plain step already.
targets=$(cmake --build build-sanitize --target help | sed -n 's/^\([a-z0-9_]*_tests\):.*/\1/p')
cmake --build build-sanitize --parallel "$jobs" --target $targets
cd build-sanitize
# The layering checks are scripts over the source tree: the plain run has them.
ctest --output-on-failure --parallel "$jobs" --timeout 600 --exclude-regex '^layering\.'
