#!/usr/bin/env bash
# Builds the release preset and runs the whole test suite (the README's test command).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ctest --preset release -j "$(nproc)"
