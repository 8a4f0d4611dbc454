#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (address and
# undefined-behaviour sanitizers, see fuzz/CMakeLists.txt) and runs every
# input of every kept corpus once through its target.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
bash scripts/install-deps.sh fuzz

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQM_FUZZ=ON -DQM_BUILD_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only the fuzz targets and the libraries they read with.
targets=$(cmake --build build-fuzz --target help | sed -n 's/^\(qm_[a-z_]*_fuzzer\):.*/\1/p')
cmake --build build-fuzz --parallel "$jobs" --target $targets
cd build-fuzz
ctest --output-on-failure --parallel "$jobs" --timeout 600
