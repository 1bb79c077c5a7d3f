#!/usr/bin/env bash
# Remakes the README's pictures (docs/pictures/) with the game's own `shot` command:
# the home screen, a level while its water pours, and the win panel. Needs a build.
set -euo pipefail
cd "$(dirname "$0")/.."
qm=build/bin/quillmoor
out=docs/pictures
size=270x480
mkdir -p "$out"
"$qm" shot --screen home --size "$size" --out "$out/home.png"
"$qm" shot --mode Block --level 3 --input "pull water pin at 0.5" --at 1.8 --size "$size" --out "$out/level.png"
"$qm" shot --mode Block --level 1 --input "pull pin at 0.5" --at verdict+3 --size "$size" --out "$out/win.png"
"$qm" shot --screen home --lang in --size "$size" --out "$out/home-hindi.png"
