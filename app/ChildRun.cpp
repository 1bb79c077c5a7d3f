/*
 * Starts the running executable again with its output sent to files in a temporary folder, and
 * polls it until it ends, is stopped or runs out of time. RunSelf does this in one loop on the
 * calling thread, and every way out of the loop ends in building one ChildResult from the wait
 * status and the two files. AssetRootArgs is separate: RunSelf does not add those arguments, so a
 * caller whose child needs the same asset folders puts them into args.
 */
#include "app/ChildRun.h"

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
#include <sstream>
#include <thread>

#include "app/StopSignals.h"
#include "engine/scene/Resources.h"

extern char** environ;

namespace qm::app {
namespace {

std::string ReadAll(const std::filesystem::path& p)
{
    // A file that cannot be opened reads as an empty string, with no error raised.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

std::vector<std::string> AssetRootArgs()
{
    std::vector<std::string> defaults{QM_GENERATED_ASSETS, QM_SOURCE_ASSETS};
    std::vector<std::string> args;
    const auto& roots = Resources::Roots();
    // --assets puts its folder first, so hand them on last-to-first.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        // With roots A, B and a built-in one, the result is --assets B --assets A. The child puts
        // A in front of B and ends with the same order. Built-in folders are recognised by exact
        // string match.
        if (std::find(defaults.begin(), defaults.end(), *it) != defaults.end()) continue;
        args.push_back("--assets");
        args.push_back(*it);
    }
    return args;
}

ChildResult RunSelf(const std::vector<std::string>& args, double timeoutSeconds, bool processGroup,
                    const std::function<void(const std::string& out)>& watch)
{
    ChildResult r;
    // Must outlive the child and the last ReadAll: dir is a reference into it, and both output
    // files lie in its folder.
    const TempFolder scratch("quillmoor-run");
    const std::string& dir = scratch.Path();
    if (!scratch.Made()) {
        r.err = "cannot make a temporary folder";
        return r;
    }
    const std::string outPath = dir + "/stdout", errPath = dir + "/stderr";

    std::vector<std::string> argv{"quillmoor", "--data-dir", dir};
    argv.insert(argv.end(), args.begin(), args.end());
    // These pointers lead into the strings of argv, so argv must not change from here until the
    // spawn.
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    // Appending: the processes of a child that forks write their lines to the one file.
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Group 0 means a new group numbered like the child's own pid, which is what lets kill(-pid)
    // below reach it and its forks.
    if (processGroup) {
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
    }
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, "/proc/self/exe", &files, &attr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        r.err = "cannot start a child process";
        return r;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    auto nextWatch = std::chrono::steady_clock::now();
    int status = 0;
    for (;;) {
        if (watch && std::chrono::steady_clock::now() >= nextWatch) {
            // Counted from the previous due time, not from now, so late calls are caught up. The
            // watcher runs on this thread, and a slow one delays the checks for the child's end
            // and the deadline.
            nextWatch += std::chrono::milliseconds(200);
            watch(ReadAll(outPath));
        }
        if (processGroup) {
            // Seen to end but not yet reaped, so the group's number is still ours: end what a crashed
            // branch may have left behind.
            siginfo_t info{};
            // With WNOHANG the call also returns 0 when nothing has ended and leaves si_pid at 0,
            // hence the comparison with pid.
            if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) kill(-pid, SIGKILL);
        }
        const pid_t w = waitpid(pid, &status, WNOHANG);
        if (w == pid) break;
        if (w < 0) {
            status = -1;
            break;
        }
        if (StopRequested()) {
            // This process is asked to stop: so is the child, and whatever it forked.
            r.stopped = true;
            if (processGroup) {
                kill(-pid, SIGKILL);
            } else {
                // A single child cleans up after itself on SIGTERM; one that does not in a few seconds is killed.
                kill(pid, SIGTERM);
                const auto grace = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                pid_t ended = 0;
                while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < grace)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                // The child was already reaped in the grace loop, so the blocking wait below must
                // not run for it.
                if (ended == pid) break;
                kill(pid, SIGKILL);
            }
            waitpid(pid, &status, 0);
            break;
        }
        // Tested after waitpid, so a child found ended in this pass counts as finished even if the
        // deadline has gone by.
        if (std::chrono::steady_clock::now() > deadline) {
            kill(processGroup ? -pid : pid, SIGKILL);
            waitpid(pid, &status, 0);
            r.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // An exit with 3 gives 3, while death by a signal gives -1. A child that exits with 0 after
    // being told to stop also gives -1.
    r.exitCode = !r.timedOut && !r.stopped && status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(outPath);
    r.err = ReadAll(errPath);
    return r;
}

} // namespace qm::app
