#pragma once
// Runs the real quillmoor executable as a child process, as a player or a script would.
#include <string>

namespace qm::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out; ///< what it printed on stdout
    std::string err; ///< what it printed on stderr
};

/// `args` after the executable's path; `env` is put before the command (e.g. "SDL_VIDEODRIVER=offscreen").
ProcessResult Quillmoor(const std::string& args, const std::string& env = "");
/// The same for another program of the build (`qm_soundcheck`).
ProcessResult RunTool(const std::string& program, const std::string& args, const std::string& env = "");

/// Lines in a text (counted by their ends).
int Lines(const std::string& s);

} // namespace qm::test
