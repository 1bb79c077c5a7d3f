#include "app/ChildRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace qm::app {
namespace {

std::string ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string MakeTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

} // namespace

ChildResult RunSelf(const std::vector<std::string>& args, double timeoutSeconds)
{
    ChildResult r;
    const std::string dir = MakeTempDir();
    if (dir.empty()) {
        r.err = "cannot make a temporary folder";
        return r;
    }
    const std::string outPath = dir + "/stdout", errPath = dir + "/stderr";

    std::vector<std::string> argv{"quillmoor", "--data-dir", dir};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, "/proc/self/exe", &files, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
        r.err = "cannot start a child process";
        std::filesystem::remove_all(dir);
        return r;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    for (;;) {
        const pid_t w = waitpid(pid, &status, WNOHANG);
        if (w == pid) break;
        if (w < 0) {
            status = -1;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            r.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    r.exitCode = !r.timedOut && status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(outPath);
    r.err = ReadAll(errPath);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return r;
}

} // namespace qm::app
