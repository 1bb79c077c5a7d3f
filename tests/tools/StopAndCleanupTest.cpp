// The headless commands under a stop and in their own untidiness: SIGINT and
// SIGTERM end `sim`, `shot` and `verify` with the shell's code for the signal,
// with no process of theirs left running, no half-written output and no
// temporary folder left behind; and a --data-dir that cannot be used is one
// line and exit 1. Every run gets a private TMPDIR, counted before and after.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

// Three table-driven tests spawn the built executable and judge it from outside: by exit status,
// stderr text, directory listings and /proc. Child owns one spawned process, sends its output to
// files and reaps it exactly once, through either WaitUntil or Wait. The stop cases poll until a
// file or folder shows that work has begun, send the signal, then look for leftovers; the finish
// cases let the command end by itself. The data folder cases run the command twice, once for each
// position of the option, and go through a shell with setpriv when root has to give up its rights.
extern char** environ;

namespace {
namespace fs = std::filesystem;

// A file that is missing or cannot be opened reads as an empty string. ProcessesMentioning relies
// on this when a process ends between the listing of /proc and the read of its cmdline.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Entries(const std::string& dir)
{
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
    return names;
}

std::string Joined(const std::vector<std::string>& v)
{
    // An empty list gives "" and {"a", "b"} gives "a, b", so a comparison with "" both checks that
    // a folder is empty and prints the names of whatever is in it.
    std::string s;
    for (auto& x : v) s += (s.empty() ? "" : ", ") + x;
    return s;
}

// Processes whose command line mentions `text` (the run's private TMPDIR: the plays' plan files
// and the children's data folders lie in it).
std::vector<pid_t> ProcessesMentioning(const std::string& text)
{
    std::vector<pid_t> found;
    std::error_code ec;
    for (auto& e : fs::directory_iterator("/proc", ec)) {
        const std::string name = e.path().filename().string();
        // Only the all-digit entries of /proc are processes; the filter also keeps std::stoi from
        // throwing on names such as "meminfo".
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string cmd = ReadAll(e.path().string() + "/cmdline");
        // Arguments in cmdline are separated by NUL bytes, which std::string::find passes over, so
        // a match in a later argument counts too. The test process itself is left out.
        if (cmd.find(text) != std::string::npos && std::stoi(name) != getpid()) found.push_back(std::stoi(name));
    }
    return found;
}

// The real executable, started in the background with its own TMPDIR.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::string& tmpdir, const std::string& logDir)
    {
        std::vector<std::string> argv{"quillmoor"};
        argv.insert(argv.end(), args.begin(), args.end());
        // posix_spawn wants null-terminated arrays of char pointers. These point into the strings
        // of argv, so argv must neither grow nor go away before the spawn; env and cenv below work
        // the same way.
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        std::vector<std::string> env;
        std::string asan = "ASAN_OPTIONS=";
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            // The caller's sanitizer options are kept and extended: "ASAN_OPTIONS=verbosity=1"
            // becomes "ASAN_OPTIONS=verbosity=1:detect_leaks=0". The inherited TMPDIR is dropped,
            // so that the private one added below is the only entry of that name.
            if (v.rfind("ASAN_OPTIONS=", 0) == 0) asan = v + ":";
            else if (v.rfind("TMPDIR=", 0) != 0) env.push_back(v);
        }
        // The drawing driver's last bytes, freed after it is unloaded, read as a leak (see support/Process.cpp).
        env.push_back(asan + "detect_leaks=0");
        env.push_back("TMPDIR=" + tmpdir);
        // SDL's dummy and offscreen drivers let the command run on a machine with no sound device
        // and no display.
        env.push_back("SDL_AUDIODRIVER=dummy");
        env.push_back("SDL_VIDEODRIVER=offscreen");
        std::vector<char*> cenv;
        for (auto& e : env) cenv.push_back(e.data());
        cenv.push_back(nullptr);
        out_ = logDir + "/out";
        err_ = logDir + "/err";
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        // The names are fixed and the files truncated, so a second Child with the same log folder
        // replaces the first one's output. Read Out and Err before starting another.
        posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string exe = QM_BIN_DIR "/quillmoor";
        // posix_spawn returns its error instead of setting errno, and pid_ cannot be relied on
        // after a failure, so it is put back to -1 for the destructor and for the callers of Pid.
        if (posix_spawn(&pid_, exe.c_str(), &files, nullptr, cargv.data(), cenv.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Child()
    {
        // Kills only a child that has not been reaped yet. After reaping, the system may give the
        // same pid to an unrelated process. The Wait that follows keeps the killed child from
        // staying behind as a zombie.
        if (pid_ > 0 && code_ == -2) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }
    pid_t Pid() const { return pid_; }
    /// Waits (at most `seconds`) for `ready` to hold while the child runs; false if it never did.
    bool WaitUntil(const std::function<bool()>& ready, double seconds = 120)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (ready()) return true;
            int status = 0;
            // WNOHANG returns 0 while the child runs. A child's status can be collected only once,
            // so an early end is stored in code_ for a later Wait to return. On a timeout code_
            // stays -2, and the child is still there to be waited for or killed.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    /// The exit code (128 + N for a death by signal N).
    int Wait()
    {
        if (code_ != -2) return code_;
        int status = 0;
        waitpid(pid_, &status, 0);
        // An exit with 1 gives 1 and a death by SIGKILL (9) gives 137. A command that catches
        // SIGINT (2) and exits with 130 gives the same number as one killed by it.
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return code_;
    }
    std::string Out() const { return ReadAll(out_); }
    std::string Err() const { return ReadAll(err_); }

private:
    pid_t pid_ = -1;
    // -2 means not reaped yet; real results are never negative, so it cannot be mistaken for one.
    int code_ = -2;
    std::string out_, err_;
};

bool HasEntryStarting(const std::string& dir, const std::string& prefix)
{
    for (const std::string& n : Entries(dir))
        if (n.rfind(prefix, 0) == 0) return true;
    return false;
}

// One command line with the sign that it is busy and the signal to send. The name becomes the last
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct StopCase {
    const char* name;
    std::vector<std::string> args; // after the executable; OUT is the output file, DATA the data folder
    const char* busyWhen;          // an entry of TMPDIR (prefix) or of DATA that shows the command is at work
    bool inData;                   // busyWhen is looked for in the data folder
    int signal;
};

class StopSignal : public testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, EndsWithTheSignalsCodeLeavingNoProcessNoTemporaryFolderAndNoHalfOutput)
{
    const StopCase& c = GetParam();
    // Three separate folders, because tmp must end up empty while data and logs may keep files.
    // They are declared before child, so child is destroyed first, and a process still running
    // after a failed assertion is killed before the folder objects go.
    qm::test::TempDir tmp, data, logs;
    const std::string out = logs.File("picture.png");
    std::vector<std::string> args;
    // A placeholder is replaced only when it is the whole argument.
    for (std::string a : c.args) args.push_back(a == "OUT" ? out : a == "DATA" ? data.Path() : a);
    Child child(args, tmp.Path(), logs.Path());
    ASSERT_GT(child.Pid(), 0);
    const std::string where = c.inData ? data.Path() : tmp.Path();
    // Signalling before the command has made anything would leave nothing to clean up and prove
    // little. This fails if the command ends early or shows no such entry within 120 seconds.
    ASSERT_TRUE(child.WaitUntil([&] { return HasEntryStarting(where, c.busyWhen); })) << "never got to work: " << child.Err();
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // well inside the play
    kill(child.Pid(), c.signal);
    const auto sent = std::chrono::steady_clock::now();
    EXPECT_EQ(child.Wait(), 128 + c.signal) << child.Err();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count(), 30) << "stops soon, not at the end of the play";
    // The exit code alone would also fit a plain death by the signal; the message shows that the
    // command caught it and ended by its own path.
    EXPECT_NE(child.Err().find(c.signal == SIGINT ? "stopped by SIGINT" : "stopped by SIGTERM"), std::string::npos) << child.Err();
    // Leaves processes that are just ending a moment to disappear from /proc.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(ProcessesMentioning(tmp.Path()), std::vector<pid_t>{}) << "a child of the command outlived it";
    EXPECT_EQ(Joined(Entries(tmp.Path())), "") << "temporary files left behind";
    // The picture or report is directed into this folder too, so anything besides the two captured
    // streams was left by the interrupted command.
    for (const std::string& n : Entries(logs.Path())) EXPECT_TRUE(n == "out" || n == "err") << "half an output file: " << n;
}

// Plays that reach no verdict for an hour of game time (a minute or so of real time).
const std::vector<std::string> LONG_SIM{"--data-dir", "DATA", "sim", "--mode", "Block", "--level", "1", "--seconds", "3600"};
const std::vector<std::string> LONG_SHOT{"shot", "--mode", "Block", "--level", "1", "--seconds", "3600", "--at", "3500", "--out", "OUT"};
const std::vector<std::string> LONG_VERIFY{"--data-dir", "DATA", "verify", "--mode", "Block", "--levels", "1-30", "--jobs", "2", "--report", "OUT"};

// `sim` is known to be busy by a file in its data folder, `shot` and `verify` by entries in
// TMPDIR, hence the flag after each prefix.
INSTANTIATE_TEST_SUITE_P(HeadlessCommands, StopSignal,
                         testing::Values(StopCase{"SimOnSigint", LONG_SIM, "prefs.db", true, SIGINT},
                                         StopCase{"SimOnSigterm", LONG_SIM, "prefs.db", true, SIGTERM},
                                         StopCase{"ShotOnSigint", LONG_SHOT, "quillmoor-shot", false, SIGINT},
                                         StopCase{"ShotOnSigterm", LONG_SHOT, "quillmoor-shot", false, SIGTERM},
                                         StopCase{"ShotSheetOnSigterm", {"shot", "--sheet", "--mode", "Block", "--out", "OUT"}, "quillmoor-run", false, SIGTERM},
                                         StopCase{"VerifyOnSigint", LONG_VERIFY, "quillmoor-plan", false, SIGINT},
                                         StopCase{"VerifyOnSigterm", LONG_VERIFY, "quillmoor-plan", false, SIGTERM}),
                         [](const testing::TestParamInfo<StopCase>& i) { return std::string(i.param.name); });

struct FinishCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
};

class TemporaryFolders : public testing::TestWithParam<FinishCase> {};

// No signal here: the command runs to its own end, and success and failure are held to the same
// empty TMPDIR.
TEST_P(TemporaryFolders, AreAllGoneWhenTheCommandEndsWellOrBadly)
{
    const FinishCase& c = GetParam();
    qm::test::TempDir tmp, data, logs;
    std::vector<std::string> args;
    for (std::string a : c.args) args.push_back(a == "OUT" ? logs.File("picture.png") : a == "DATA" ? data.Path() : a);
    Child child(args, tmp.Path(), logs.Path());
    EXPECT_EQ(child.Wait(), c.exitCode) << child.Err();
    EXPECT_EQ(Joined(Entries(tmp.Path())), "") << "left in TMPDIR";
}

INSTANTIATE_TEST_SUITE_P(
    HeadlessCommands, TemporaryFolders,
    testing::Values(FinishCase{"ShotOfALevel", {"shot", "--mode", "Block", "--level", "1", "--out", "OUT"}, 0},
                    FinishCase{"ShotOfAScreen", {"shot", "--screen", "home", "--out", "OUT"}, 0},
                    FinishCase{"ShotWithNoVerdict", {"shot", "--mode", "Block", "--level", "1", "--at", "verdict", "--seconds", "1", "--out", "OUT"}, 1},
                    FinishCase{"ShotToAFolderThatIsNotThere", {"shot", "--mode", "Block", "--level", "1", "--out", "/nonexistent/x.png"}, 1},
                    FinishCase{"ShotSheet", {"shot", "--sheet", "--mode", "Block", "--levels", "1-2", "--out", "OUT"}, 0},
                    FinishCase{"SimOfALevel", {"--data-dir", "DATA", "sim", "--mode", "Block", "--level", "1", "--seconds", "2"}, 0},
                    FinishCase{"VerifyOfALevel", {"--data-dir", "DATA", "verify", "--mode", "Block", "--levels", "1", "--jobs", "2"}, 0},
                    FinishCase{"VerifyWithAnUnwritableReport", {"--data-dir", "DATA", "verify", "--mode", "Block", "--levels", "1", "--jobs", "2", "--report", "/nonexistent/r.md"}, 1}),
    [](const testing::TestParamInfo<FinishCase>& i) { return std::string(i.param.name); });

// ---- a --data-dir that cannot be used

struct BadDataDir {
    const char* name;
    std::function<std::string(const qm::test::TempDir&)> arrange; // returns the folder to name
    const char* says;
    bool asAnotherUser; // root writes anywhere: the run drops to "nobody"
};

class UnusableDataDir : public testing::TestWithParam<BadDataDir> {};

TEST_P(UnusableDataDir, IsOneLineAndExitOneAndTouchesNothing)
{
    const BadDataDir& c = GetParam();
    qm::test::TempDir dir, logs;
    // The run as another user has to pass through dir to reach the folder inside it; otherwise the
    // refusal could come from the parent and not from the folder under test.
    fs::permissions(dir.Path(), fs::perms::all);
    fs::permissions(logs.Path(), fs::perms::all);
    const std::string named = c.arrange(dir);
    const std::string file = dir.File("afile");
    // Cases that make no "afile" read an empty string both before and after.
    const std::string before = ReadAll(file);
    for (const bool global : {true, false}) {
        std::vector<std::string> args = global ? std::vector<std::string>{"--data-dir", named, "sim"} : std::vector<std::string>{"sim", "--data-dir", named};
        for (const char* a : {"--mode", "Block", "--level", "1", "--seconds", "1"}) args.emplace_back(a);
        // For root the list becomes setpriv's own: its options, then the executable, then the
        // command's arguments. Any other user goes through Child, since the folder's missing write
        // permission already stops them.
        if (c.asAnotherUser && getuid() == 0) args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", QM_BIN_DIR "/quillmoor"});
        int code = -1;
        std::string err;
        if (c.asAnotherUser && getuid() == 0) {
            const char* asan = std::getenv("ASAN_OPTIONS");
            std::string cmd = std::string("ASAN_OPTIONS='") + (asan ? asan : "") + ":detect_leaks=0' SDL_AUDIODRIVER=dummy setpriv";
            // Single quotes keep the shell from splitting or expanding an argument, so no argument
            // may contain one.
            for (auto& a : args) cmd += " '" + a + "'";
            cmd += " >/dev/null 2>'" + logs.File("err") + "'";
            const int status = std::system(cmd.c_str());
            // std::system returns a wait status, not an exit code. If the shell cannot find
            // setpriv it exits with 127, which fails the check for 1 below.
            code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            err = ReadAll(logs.File("err"));
        } else {
            Child child(args, logs.Path(), logs.Path());
            code = child.Wait();
            err = child.Err();
        }
        EXPECT_EQ(code, 1) << c.name << (global ? " (global option)" : " (sim's option)") << ": " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        // One newline means one line: neither a second message nor a missing line end passes.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // These words would blame the player's data, when the folder simply cannot be used.
        for (const char* lie : {"broken", "damaged", "moved"}) EXPECT_EQ(err.find(lie), std::string::npos) << err;
    }
    EXPECT_EQ(ReadAll(file), before) << "the file in the way is as it was";
}

// Only the write-protected folder needs another user. A file in the path stops root as well, and
// /proc takes no new files from anyone.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, UnusableDataDir,
    testing::Values(BadDataDir{"AFile", [](const qm::test::TempDir& d) { return d.Write("afile", "my notes"); }, "is a file, not a folder", false},
                    BadDataDir{"UnderAFile",
                               [](const qm::test::TempDir& d) {
                                   // The path runs through a regular file, so no folder can be
                                   // created below it.
                                   d.Write("afile", "my notes");
                                   return d.File("afile/deeper/data");
                               },
                               "which is a file, not a folder", false},
                    BadDataDir{"AFolderNobodyMayWriteIn",
                               [](const qm::test::TempDir& d) {
                                   fs::create_directories(d.File("locked"));
                                   // Read and enter for everyone, write for nobody, not even the
                                   // owner, so the case also holds when the tests run as an
                                   // ordinary user.
                                   fs::permissions(d.File("locked"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
                                   return d.File("locked");
                               },
                               "cannot write in the folder", true},
                    BadDataDir{"ASystemFolder", [](const qm::test::TempDir&) { return std::string("/proc/self"); }, "cannot write in the folder", false}),
    [](const testing::TestParamInfo<BadDataDir>& i) { return std::string(i.param.name); });

} // namespace
