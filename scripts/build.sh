#!/usr/bin/env bash
# Configures and builds into build/ with Ninja. Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja "$@" >/dev/null
cmake --build build --parallel "$jobs"
