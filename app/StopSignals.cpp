/*
 * Lets a signal end a command in order. The first signal only stores its number, which running
 * loops poll through StopSignal, so cleanup happens in ordinary code. TempFolder removes its
 * folder when it goes out of scope, and WriteWhole drops its partial file if a stop came during
 * the writing.
 */
#include "app/StopSignals.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <SDL_hints.h>

namespace qm::app {
namespace {
volatile sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int sig)
{
    if (stopSignal != 0) {
        // Asked twice: no more waiting.
        signal(sig, SIG_DFL);
        // The signal is blocked while its own handler runs, so this one is delivered, and ends the
        // process, as the handler returns.
        raise(sig);
        return;
    }
    stopSignal = sig;
}
} // namespace

void CatchStopSignals()
{
    // The library's own handlers would turn these into a quit event that no headless loop reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction sa{};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    // Interrupted calls that can be restarted resume instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

int StopSignal() { return stopSignal; }

int StoppedExit()
{
    static bool told = false;
    const int sig = stopSignal;
    if (!told) {
        told = true;
        std::fprintf(stderr, "quillmoor: stopped by %s\n", sig == SIGINT ? "SIGINT" : sig == SIGTERM ? "SIGTERM" : "a signal");
    }
    return 128 + sig;
}

TempFolder::TempFolder(const std::string& prefix)
{
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the Xs in place, so pattern then holds the real name; on failure path_
    // stays empty.
    if (!ec && mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder()
{
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

bool WriteWhole(const std::string& path, const std::function<bool(const std::string& partPath, std::string* error)>& write,
                std::string* error)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    // Beside the target, so that the rename stays on one file system.
    const fs::path part = target.parent_path() / ("." + target.filename().string() + ".part-" + std::to_string(::getpid()));
    std::error_code ec;
    bool ok = write(part.string(), error);
    if (ok && StopRequested()) {
        ok = false;
        if (error) *error = path + ": not written, stopped";
    }
    if (ok) {
        // Replaces an existing target in one step, so a reader finds the old file or the new one.
        fs::rename(part, target, ec);
        if (ec) {
            ok = false;
            if (error) *error = path + ": " + ec.message();
        }
    }
    if (!ok) fs::remove(part, ec);
    return ok;
}

} // namespace qm::app
