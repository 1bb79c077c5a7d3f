// The preference store keeps typed values, survives being killed mid-write,
// and recovers from a file it cannot use.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/store/PrefStore.h"
#include "support/TempDir.h"

using namespace qm;

TEST(PrefStore, KeepsTypesAndGivesDefaultsForMissingOrMistypedKeys)
{
    test::TempDir dir;
    {
        PrefStore s(dir.File("prefs.db"));
        EXPECT_EQ(s.GetInt("Coin", 5), 5);
        EXPECT_EQ(s.GetString("Stats_1_Block", "01"), "01");
        s.SetInt("Coin", 120);
        s.SetFloat("IQ", 91.5f);
        s.SetString("Language", "jp");
        s.SetString("Quote", "it's \"fine\"; DROP TABLE prefs; --");
        EXPECT_EQ(s.GetFloat("Coin", -1.0f), -1.0f) << "an int key read as float gives the default";
        s.SetString("Coin", "lots"); // refused: the key keeps its type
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

TEST(PrefStore, AFileThatIsNotAStoreIsMovedAsideAndAFreshOneUsed)
{
    test::TempDir dir;
    dir.Write("prefs.db", std::string(8192, 'x'));
    PrefStore s(dir.File("prefs.db"));
    EXPECT_TRUE(s.WasRecovered());
    s.SetInt("Heart", 2);
    EXPECT_EQ(s.GetInt("Heart"), 2);
    bool aside = false;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) {
        aside = aside || e.path().filename().string().rfind("prefs.db.broken-", 0) == 0;
    }
    EXPECT_TRUE(aside) << "the unusable file is kept for inspection";
}

namespace {
bool FileIntact(const std::string& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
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
    std::mt19937 rng(12345);
    int lastAcked = 0;
    for (int round = 0; round < 20; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PrefStore s(path);
            for (int v = s.GetInt("counter") + 1;; ++v) {
                s.SetInt("counter", v);
                s.SetString("text_" + std::to_string(v % 50), std::string(static_cast<std::size_t>(v % 700), 'a'));
                // The write has returned: tell the parent.
                if (write(fds[1], &v, sizeof v) != static_cast<ssize_t>(sizeof v)) _exit(1);
            }
        }
        close(fds[1]);
        usleep(static_cast<useconds_t>(20000 + rng() % 60000));
        kill(child, SIGKILL);
        int v = 0;
        while (read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) lastAcked = std::max(lastAcked, v);
        close(fds[0]);
        waitpid(child, nullptr, 0);

        ASSERT_TRUE(FileIntact(path)) << "round " << round;
        PrefStore s(path);
        ASSERT_FALSE(s.WasRecovered()) << "round " << round;
        ASSERT_GE(s.GetInt("counter"), lastAcked) << "a write that had returned was lost in round " << round;
    }
    EXPECT_GT(lastAcked, 20);
}
