// The preference store keeps typed values, survives being killed mid-write,
// and recovers from a file it cannot use.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>

#include "engine/store/PrefStore.h"
#include "support/TempDir.h"

using namespace qm;

// Drives the store through real files in a temporary folder and judges it by what a later open of
// the same path reads back. Simple cases write, reopen and compare; the kill test forks a writer
// and checks the file after each SIGKILL. The damage cases write a large record, edit its raw
// bytes and count the keys that come back, while the unwritable cases open the record in a child
// process without root rights. The file is also read with plain SQLite calls or as raw bytes, so
// that the store is not the sole judge of its own output.
TEST(PrefStore, KeepsTypesAndGivesDefaultsForMissingOrMistypedKeys)
{
    test::TempDir dir;
    {
        // The inner block ends this store before the second one opens the path, so the checks
        // after it read from the file and not from this object's memory.
        PrefStore s(dir.File("prefs.db"));
        EXPECT_EQ(s.GetInt("Coin", 5), 5);
        EXPECT_EQ(s.GetString("Stats_1_Block", "01"), "01");
        s.SetInt("Coin", 120);
        s.SetFloat("IQ", 91.5f);
        s.SetString("Language", "jp");
        // The apostrophe would end an SQL string literal, so this value comes back whole only if
        // it is stored as data and not as part of a statement.
        s.SetString("Quote", "it's \"fine\"; DROP TABLE prefs; --");
        EXPECT_EQ(s.GetFloat("Coin", -1.0f), -1.0f) << "an int key read as float gives the default";
        s.SetString("Coin", "lots");
        EXPECT_EQ(s.GetInt("Coin", 7), 7) << "now text: read as an int it gives the default";
        s.SetInt("Coin", 120); // and a number can be written over it again
    }
    PrefStore s(dir.File("prefs.db"));
    EXPECT_EQ(s.GetInt("Coin"), 120);
    EXPECT_FLOAT_EQ(s.GetFloat("IQ"), 91.5f);
    EXPECT_EQ(s.GetString("Language"), "jp");
    EXPECT_EQ(s.GetString("Quote"), "it's \"fine\"; DROP TABLE prefs; --");
    EXPECT_TRUE(s.HasKey("Coin"));
    s.DeleteKey("Coin");
    EXPECT_FALSE(s.HasKey("Coin"));
    EXPECT_EQ(s.GetInt("Coin", 3), 3);
}

TEST(PrefStore, AFileThatIsNotAStoreIsKeptBesideAFreshOne)
{
    test::TempDir dir;
    dir.Write("prefs.db", std::string(8192, 'x'));
    PrefStore s(dir.File("prefs.db"));
    EXPECT_TRUE(s.WasRecovered());
    s.SetInt("Heart", 2);
    EXPECT_EQ(s.GetInt("Heart"), 2);
    bool aside = false;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) {
        // rfind with position 0 tests for a prefix; whatever follows "prefs.db.damaged-" is left
        // open.
        aside = aside || e.path().filename().string().rfind("prefs.db.damaged-", 0) == 0;
    }
    EXPECT_TRUE(aside) << "the unusable file is kept for inspection";
}

namespace {
// Asks SQLite directly instead of the store. The open flags leave out creation, so a missing file
// counts as not intact, and read-write access lets SQLite roll back a journal left behind by a
// killed writer.
bool FileIntact(const std::string& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    // A sound file gives a first row reading "ok"; otherwise the row holds an error text. The text
    // belongs to the statement, so it is compared before the finalize below. If the prepare
    // failed, st is still null, the step returns an error and the result is false.
    const bool ok = sqlite3_step(st) == SQLITE_ROW && std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}
} // namespace

TEST(PrefStore, KilledWhileWritingLosesNoReturnedWriteAndNeverCorruptsTheFile)
{
    test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    // The fixed seed gives the same series of delays on each run, though the point a kill hits
    // still depends on scheduling.
    std::mt19937 rng(12345);
    // The highest number a child has reported, carried across rounds, so a later round also
    // notices the loss of an earlier round's write.
    int lastAcked = 0;
    for (int round = 0; round < 20; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // No store is open in the parent here: the one from the previous round went out of scope
        // with its loop body. An SQLite connection must not be carried across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PrefStore s(path);
            // Carries on from the stored number, so the counter keeps rising from round to round.
            // The loop has no end condition; the child leaves it by being killed or when the pipe
            // write fails.
            for (int v = s.GetInt("counter") + 1;; ++v) {
                s.SetInt("counter", v);
                // Fifty keys are rewritten in turn with lengths from 0 to 699, so rows grow and
                // shrink in place: v = 51 puts 51 characters in text_1, and v = 701 cuts the same
                // key to 1.
                s.SetString("text_" + std::to_string(v % 50), std::string(static_cast<std::size_t>(v % 700), 'a'));
                // The write has returned: tell the parent.
                if (write(fds[1], &v, sizeof v) != static_cast<ssize_t>(sizeof v)) _exit(1);
            }
        }
        // The parent must drop its own write end, or the read loop below would never see the end
        // of the pipe and would hang after the child's death.
        close(fds[1]);
        // Waits between 20 and just under 80 milliseconds, so kills land at different points of
        // the child's work.
        usleep(static_cast<useconds_t>(20000 + rng() % 60000));
        // SIGKILL cannot be caught, so no destructor or cleanup runs in the child.
        kill(child, SIGKILL);
        // Numbers already in the pipe outlive the child. The loop below drains them and stops when
        // read returns 0, which happens once the child's write end is gone.
        int v = 0;
        while (read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) lastAcked = std::max(lastAcked, v);
        close(fds[0]);
        waitpid(child, nullptr, 0);

        // Checked before the store opens the file, so that a repair made by the store cannot hide
        // damage.
        ASSERT_TRUE(FileIntact(path)) << "round " << round;
        PrefStore s(path);
        ASSERT_FALSE(s.WasRecovered()) << "round " << round;
        // The counter may be ahead of the last report: a child killed between SetInt and the pipe
        // write leaves, say, 58 stored with 57 reported. It must not be behind.
        ASSERT_GE(s.GetInt("counter"), lastAcked) << "a write that had returned was lost in round " << round;
    }
    // Without this, children killed before their first write would let the whole test pass with
    // lastAcked still 0.
    EXPECT_GT(lastAcked, 20);
}

namespace {
// A record of a player far into the game: 2,000 keys over many pages of the file.
std::map<std::string, int> WriteBigRecord(const std::string& path)
{
    std::map<std::string, int> keys;
    PrefStore s(path);
    // Groups the 2,000 writes. No call ends the batch; that is left to t going out of scope, which
    // happens before s is destroyed because locals go in reverse order.
    PrefStore::Transaction t(s);
    for (int i = 0; i < 2000; ++i) {
        const std::string key = "Stats_" + std::to_string(i) + "_Block";
        // The value follows from the key's number, as in Stats_7_Block holding 1007, so a value
        // salvaged under the wrong key shows up.
        s.SetInt(key, 1000 + i);
        keys[key] = 1000 + i;
    }
    return keys;
}

// Gives an empty string when the file cannot be opened, with no error raised.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the caller opens it again.
void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }

struct Damage {
    const char* name;
    // Edits the file's bytes in memory and may also change their number.
    std::function<void(std::string&)> apply;
    PrefStore::Health health;
    int atLeast; // keys of the 2,000 that must come back
};
class DamagedRecord : public testing::TestWithParam<Damage> {};

TEST_P(DamagedRecord, KeepsEveryReadableKeyAndTheDamagedFileBesideTheNewOne)
{
    const Damage& d = GetParam();
    test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    const auto keys = WriteBigRecord(path);
    std::string bytes = ReadAll(path);
    // The damage cases rely on this size: the first page hit by the every-tenth-page case starts
    // at 12,288 and needs more than 16,384 bytes in the file.
    ASSERT_GT(bytes.size(), 40000u) << "the record spans many pages";
    d.apply(bytes);
    WriteAll(path, bytes);

    PrefStore s(path);
    EXPECT_EQ(s.GetHealth(), d.health) << d.name;
    int kept = 0, wrong = 0;
    for (const auto& [key, value] : keys) {
        // A lost key lowers only the kept count. A key that is present but unreadable gives -1,
        // which lies outside the stored 1000 to 2999 and so counts as wrong.
        if (!s.HasKey(key)) continue;
        ++kept;
        wrong += s.GetInt(key, -1) != value;
    }
    EXPECT_EQ(wrong, 0) << "a salvaged key holds its own value";
    EXPECT_GE(kept, d.atLeast) << d.name;
    std::printf("[ figures  ] %s: %d of %zu keys kept\n", d.name, kept, keys.size());
    if (d.health == PrefStore::Health::Repaired) {
        // Compared before "Coin" is added below, while the store should hold salvaged keys alone.
        EXPECT_EQ(s.SalvagedKeys(), kept);
        ASSERT_FALSE(s.DamagedCopy().empty());
        EXPECT_EQ(ReadAll(s.DamagedCopy()), bytes) << "the damaged file is kept as it was found";
        EXPECT_EQ(s.TakeNotice(), PrefStore::Health::Repaired);
        EXPECT_EQ(s.TakeNotice(), std::nullopt) << "the player is told once";
    }
    s.SetInt("Coin", 5); // and play goes on on a sound file
    EXPECT_EQ(PrefStore(dir.File("check.db")).GetHealth(), PrefStore::Health::Fine);
}

// The floors follow the damage: cutting the file in half must still return 900 of 2,000 keys, and
// wiping the first 100 bytes, SQLite's file header, must cost none. A zero-length file is a valid
// empty database to SQLite, so it is Fine with no keys. Page offsets count in 4096 bytes: 12,288
// is the fourth page, and the next one hit starts at 53,248. The last argument makes the case name
// part of the test name.
INSTANTIATE_TEST_SUITE_P(
    PrefStore, DamagedRecord,
    testing::Values(
        Damage{"FlippedBytesInTheMiddle", [](std::string& b) { for (std::size_t i = 0; i < 64; ++i) b[b.size() / 2 + i] ^= 0x5a; },
               PrefStore::Health::Repaired, 1800},
        Damage{"FlippedBytesInEveryTenthPage",
               [](std::string& b) { for (std::size_t p = 4096 * 3; p + 4096 < b.size(); p += 4096 * 10) for (std::size_t i = 100; i < 140; ++i) b[p + i] ^= 0xff; },
               PrefStore::Health::Repaired, 1900},
        Damage{"TruncatedToHalf", [](std::string& b) { b.resize(b.size() / 2); }, PrefStore::Health::Repaired, 900},
        Damage{"LastPageCut", [](std::string& b) { b.resize(b.size() - 3000); }, PrefStore::Health::Repaired, 1800},
        Damage{"ZeroLength", [](std::string& b) { b.clear(); }, PrefStore::Health::Fine, 0},
        Damage{"HeaderWiped", [](std::string& b) { std::fill(b.begin(), b.begin() + 100, '\0'); }, PrefStore::Health::Repaired, 2000},
        Damage{"NotAStoreAtAll", [](std::string& b) { b.assign(b.size(), 'x'); }, PrefStore::Health::Repaired, 0}),
    [](const testing::TestParamInfo<Damage>& i) { return std::string(i.param.name); });
} // namespace

namespace {
struct Unwritable {
    const char* name;
    std::function<std::string(const test::TempDir&)> arrange; // returns the store path to open
    // -1 is the default the test passes to GetInt, so it stands for a record that could not be
    // read.
    int coin;                                                   // what the record should read
};
class UnwritableRecord : public testing::TestWithParam<Unwritable> {};

// Runs `body` in a child process that is not root (root writes anywhere), returning its exit code.
int AsAnotherUser(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. 90 reports that the rights could not be dropped.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        // _exit ends the child without running the test runner's exit code or destroying the
        // objects copied from the parent by fork.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // 99 marks a child that did not exit by itself, such as one ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST_P(UnwritableRecord, PlaysOnInMemoryFromWhatItReadAndNeverTouchesTheFile)
{
    const Unwritable& u = GetParam();
    test::TempDir dir;
    {
        PrefStore s(dir.File("prefs.db"));
        s.SetInt("Coin", 120);
        s.SetString("Stats_1_Block", "31");
    }
    const std::string path = u.arrange(dir);
    // Taken after arrange and from prefs.db itself, since the path being opened may be a different
    // one.
    const std::string before = ReadAll(dir.File("prefs.db"));
    // Failures are passed back as numbers because an EXPECT failing in the child would not be
    // recorded in the parent.
    const int code = AsAnotherUser([&] {
        PrefStore s(path);
        if (s.GetHealth() != PrefStore::Health::InMemory) return 10;
        if (s.GetInt("Coin", -1) != u.coin) return 11;
        s.SetInt("Coin", 500); // a win: kept for this run
        if (s.GetInt("Coin") != 500) return 12;
        // The first call must give InMemory and the second nothing; a second notice converts to
        // true and also ends in 13.
        if (s.TakeNotice() != PrefStore::Health::InMemory || s.TakeNotice()) return 13;
        return 0;
    });
    EXPECT_EQ(code, 0) << u.name << " (10 health, 11 read, 12 write in memory, 13 notice)";
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadAll(dir.File("prefs.db")), before) << "the file is as it was";
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << "nothing was set aside";
    }
}

INSTANTIATE_TEST_SUITE_P(
    PrefStore, UnwritableRecord,
    testing::Values(
        Unwritable{"ReadOnlyFolder",
                   [](const test::TempDir& d) {
                       std::filesystem::permissions(d.File("prefs.db"), std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
                       // Others may enter and list the folder but not create anything in it, so
                       // neither the record nor a file beside it can be written by another user.
                       std::filesystem::permissions(d.Path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                                                  std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
                       return d.File("prefs.db");
                   },
                   120},
        Unwritable{"ReadOnlyFileInAnOpenFolder",
                   [](const test::TempDir& d) {
                       std::filesystem::permissions(d.File("prefs.db"), std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
                       // Here the folder would allow new files and renames, so the check that
                       // nothing was set aside has real weight.
                       std::filesystem::permissions(d.Path(), std::filesystem::perms::all);
                       return d.File("prefs.db");
                   },
                   120},
        Unwritable{"FolderUnderAFile",
                   [](const test::TempDir& d) {
                       // A regular file stands where the path needs a folder, so the store can
                       // neither open nor create its file there.
                       d.Write("afile", "x");
                       std::filesystem::permissions(d.Path(), std::filesystem::perms::all);
                       return d.File("afile/prefs.db");
                   },
                   -1}),
    [](const testing::TestParamInfo<Unwritable>& i) { return std::string(i.param.name); });

TEST(PrefStore, AValueOfTheWrongTypeReadsAsTheDefaultAndLaterWritesOfTheKeySucceed)
{
    test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    { PrefStore(path).SetInt("Ready", 1); }
    {
        // Hand-edited or written by an old version: text where numbers belong.
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The closing values do not suit the getters used below: text for Heart and Coin, a blob
        // for IQ and a number for Language. The table exists because the store opened the path
        // first.
        sqlite3_exec(db, "INSERT OR REPLACE INTO prefs VALUES('Heart', 3, 'three'), ('Coin', 1, 'lots'), ('IQ', 2, x'00ff'),"
                         "('Language', 1, 7)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    PrefStore s(path);
    // A value of the wrong type is not damage to the file, so no repair may start.
    EXPECT_EQ(s.GetHealth(), PrefStore::Health::Fine);
    EXPECT_EQ(s.GetInt("Heart", 3), 3);
    EXPECT_EQ(s.GetInt("Coin", 0), 0);
    EXPECT_FLOAT_EQ(s.GetFloat("IQ", 80), 80);
    EXPECT_EQ(s.GetString("Language", "en"), "en");
    s.SetInt("Heart", 2);
    s.SetInt("Coin", 40);
    s.SetFloat("IQ", 81.5f);
    s.SetString("Language", "jp");
    // Opened while s is still alive, so the new values must have reached the file and not just the
    // first store's memory.
    PrefStore again(path);
    EXPECT_EQ(again.GetInt("Heart", 3), 2);
    EXPECT_EQ(again.GetInt("Coin", 0), 40);
    EXPECT_FLOAT_EQ(again.GetFloat("IQ", 80), 81.5f);
    EXPECT_EQ(again.GetString("Language", "en"), "jp");
}
} // namespace
