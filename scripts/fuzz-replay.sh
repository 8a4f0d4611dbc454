#!/usr/bin/env bash
# Runs every input of every kept fuzz corpus once through its fuzz target.
# The targets are built into build-sanitize/ with a plain replay driver
# (fuzz/QMFuzzReplayMain.cpp) over the same AddressSanitizer and
# UndefinedBehaviorSanitizer libraries as the sanitized tests, so after
# scripts/test-sanitized.sh only the targets themselves are built here.
# Fuzzing itself needs clang and libFuzzer: see fuzz/CMakeLists.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
source scripts/sanitize-config.sh
configure_sanitized "$@"
targets=$(cmake --build build-sanitize --target help | sed -n 's/^\(qm_[a-z_]*_fuzzer\):.*/\1/p')
cmake --build build-sanitize --parallel "$jobs" --target $targets
cd build-sanitize
ctest --output-on-failure --parallel "$jobs" --timeout 600 --tests-regex '^fuzz\.'
