#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest.
# Extra arguments go to CMake (CI builds without debug information).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DQM_BUILD_TESTS=ON "$@"
jobs=$(nproc 2>/dev/null || echo 2)
cd build
ctest --output-on-failure --parallel "$jobs" --timeout 600
