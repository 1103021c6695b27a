#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBT_BUILD_TESTS=OFF -DBT_BUILD_BENCH=OFF > /dev/null
cmake --build build-release -j"$(nproc)" --target bluff-table
exec ./build-release/app/bluff-table "$@"
