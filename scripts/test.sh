#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the whole suite through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON >/dev/null
cmake --build build-asan
cd build-asan
# Most tests spend their time waiting on timers and on the fake processor, so
# twice as many run at once as there are cores.
ctest --output-on-failure -j "$((2 * $(nproc)))" "$@"
