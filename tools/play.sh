#!/usr/bin/env bash
# Builds the release preset and starts the game in a window (the README's play command).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec build/bin/quillmoor "$@"
