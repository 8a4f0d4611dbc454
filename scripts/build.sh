#!/usr/bin/env bash
# Configures build/ with Ninja and builds it: optimised (-O2) without debug
# information, with the tests configured, so the program that run.sh builds
# and the test programs that test.sh builds share one build folder and its
# objects. QM_JOBS caps the parallel jobs (default: every core). Arguments before "--" go to CMake and win over these defaults;
# names after it are the targets to build (all of them when none is given).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${QM_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake_args=()
while (($#)) && [[ "$1" != "--" ]]; do
  cmake_args+=("$1")
  shift
done
(($#)) && shift
cmake -S . -B build -G Ninja -DQM_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "${cmake_args[@]}" >/dev/null
targets=()
(($#)) && targets=(--target "$@")
cmake --build build --parallel "$jobs" "${targets[@]}"
