#include "support/Process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace qm::test {

ProcessResult Quillmoor(const std::string& args, const std::string& env) { return RunTool("quillmoor", args, env); }

ProcessResult RunTool(const std::string& program, const std::string& args, const std::string& env)
{
    TempDir dir;
    // Mesa frees its driver's last bytes after unloading it, which leak checkers report as a leak in
    // an unknown module; the in-process drawing tests keep leak checking for our own code.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string leaks = std::string("ASAN_OPTIONS='") + (asan ? asan : "") + ":detect_leaks=0' ";
    const std::string cmd = leaks + env + " " + QM_BIN_DIR "/" + program + " " + args + " >" + dir.File("out") + " 2>" + dir.File("err");
    const int status = std::system(cmd.c_str());
    auto slurp = [](const std::string& path) {
        std::ifstream f(path);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    };
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir.File("out")), slurp(dir.File("err"))};
}

int Lines(const std::string& s)
{
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

} // namespace qm::test
