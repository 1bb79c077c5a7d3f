#!/usr/bin/env bash
# Fuzzes one reader of outside data with libFuzzer.
#   tools/fuzz.sh TARGET SECONDS      TARGET: level, script, vocabulary, record (or "all", one after another)
# Builds the fuzz preset (clang, AddressSanitizer, UndefinedBehaviorSanitizer), seeds the corpus from the
# shipped files, and fuzzes for SECONDS. Exits non-zero on a crash, a leak, a sanitizer report or a hang;
# the input is kept in build-fuzz/fuzz-crashes/TARGET/. Run under `taskset -c N` to hold it to one core.
# The corpus grows in build-fuzz/fuzz-corpus/TARGET/ and is reused by the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: tools/fuzz.sh level|script|vocabulary|record|all SECONDS}
seconds=${2:?usage: tools/fuzz.sh TARGET SECONDS}

if [ "$target" = all ]; then
    for t in level script vocabulary record; do "$0" "$t" "$seconds"; done
    exit 0
fi
case "$target" in level|script|vocabulary|record) ;; *) echo "fuzz: no target '$target' (level, script, vocabulary, record)" >&2; exit 2 ;; esac

# Several targets may be started at once: one builds at a time.
mkdir -p build-fuzz
(
    flock 8
    [ -f build-fuzz/CMakeCache.txt ] || cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-$(nproc)}" --target "fuzz_$target" >/dev/null
) 8>build-fuzz/.build-lock

seeds=build-fuzz/fuzz-seeds/$target
corpus=build-fuzz/fuzz-corpus/$target
crashes=build-fuzz/fuzz-crashes/$target
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$crashes"
i=0
seed() { i=$((i + 1)); cp "$1" "$seeds/$i-$(basename "$1" | tr ' ' '_')"; }
case "$target" in
level)
    # Every shipped level and prefab and the test suite's small levels.
    while IFS= read -r -d '' f; do seed "$f"; done < <(find assets/levels assets/prefabs tests/fixtures/levels -name '*.json' -print0)
    ;;
script)
    while IFS= read -r -d '' f; do seed "$f"; done < <(find assets/levels -name '*.solution' -print0)
    printf 'press 1.5,2 at 0.5\nmove 2,2 at 0.7\nrelease at 0.9\ntap 0,-3 at 2\nswipe from 0,0 to 3,0 over 0.4 at 1\nback at 4\n' > "$seeds/every-statement"
    ;;
vocabulary)
    for f in assets/localization/Vocabularies_*.json; do seed "$f"; done
    ;;
record)
    # Records as the game writes them: one fresh, one well played (with a value of each type), in
    # both journal modes the file can be left in.
    python3 - "$seeds" <<'PY'
import os, sqlite3, sys
out = sys.argv[1]
rows = [("Coin", 1, 120), ("Heart", 1, 2), ("IQ", 2, 83.5), ("Language", 3, "jp"), ("TotalUnlockedLevel0", 1, 12),
        ("Level1Mode0Stars", 1, 3), ("LastDieTime", 3, "2026-12-31 10:00:00"), ("Stats_1_Block", 3, "31")]
for name, data, wal in (("fresh", [], False), ("played", rows, False), ("played-wal", rows, True)):
    path = os.path.join(out, name + ".db")
    db = sqlite3.connect(path)
    if wal:
        db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")
    db.executemany("INSERT OR REPLACE INTO prefs VALUES(?, ?, ?)", data)
    db.commit()
    if wal:
        db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    db.close()
    for side in ("-wal", "-shm"):
        if os.path.exists(path + side):
            os.remove(path + side)
PY
    ;;
esac

echo "fuzz: $target for ${seconds}s from $(ls "$seeds" | wc -l) seeds and $(ls "$corpus" | wc -l) corpus inputs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
# The record target writes a file per input: in memory where the machine has a RAM disk.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
set +e
# An input that takes 20 s is a hang: the loaders must refuse what they cannot finish.
"build-fuzz/bin/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" "$seeds" 2>&1 | grep -v -E '^#[0-9]+|^[[:space:]]+NEW_FUNC|^"'
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
    echo "fuzz: $target FAILED (exit $status); the input is in $crashes/" >&2
    exit 1
fi
echo "fuzz: $target ran ${seconds}s with no crash, leak or sanitizer report"
