#pragma once
// Runs this same executable as a child process (a `sim` of one level) and
// collects what it printed. Used by the commands that fan work out over cores.
#include <functional>
#include <string>
#include <vector>

namespace qm::app {

struct ChildResult {
    int exitCode = -1;  ///< the child's exit code; -1 when it was killed or could not start
    bool timedOut = false;
    bool stopped = false; ///< this process was asked to stop (StopRequested) and stopped the child
    std::string out;    ///< everything the child wrote to stdout
    std::string err;    ///< ... and to stderr
};

/// Starts `/proc/self/exe args...` with its own data folder (a fresh temporary folder, removed
/// afterwards, so children never touch the player's record or each other's), waits for it at
/// most `timeoutSeconds` of wall time (then kills it) and returns its output.
/// Safe to call from several threads at once. With `processGroup` the child leads a process group of
/// its own, and a timeout kills the whole group (a child that forks).
/// `watch`, when given, is called about five times a second with what the child has printed so far.
ChildResult RunSelf(const std::vector<std::string>& args, double timeoutSeconds, bool processGroup = false,
                    const std::function<void(const std::string& out)>& watch = {});

/// The asset folders given with --assets, as arguments for a child (the built-in ones it finds itself).
std::vector<std::string> AssetRootArgs();

} // namespace qm::app
