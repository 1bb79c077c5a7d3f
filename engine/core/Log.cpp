/*
 * Sends a line to up to three places, stderr, a file and a memory buffer, under one mutex. The
 * functions share a single LogState, so lines from several threads do not mix.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace qm {
namespace {
struct LogState {
    std::mutex mutex;
    std::ofstream file;
    LogLevel console = LogLevel::Info;
    int errors = 0;
    bool capture = false;
    std::string captured;
};
LogState& State()
{
    // Built on first use, so logging works from the constructors of other static objects.
    static LogState s;
    return s;
}
} // namespace

void Log::Write(LogLevel level, std::string_view line)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const char* mark = level == LogLevel::Error ? "ERROR: " : level == LogLevel::Warning ? "WARNING: " : "";
    if (level == LogLevel::Error) ++s.errors;
    if (level >= s.console) {
        // The length is passed along because a string_view need not end in a zero byte.
        std::fprintf(stderr, "%s%.*s\n", mark, static_cast<int>(line.size()), line.data());
    }
    if (s.file.is_open()) {
        s.file << mark << line << '\n';
        // Flushed line by line, so the last lines reach the file even if the program crashes.
        s.file.flush();
    }
    if (s.capture) {
        s.captured.append(mark).append(line).append("\n");
    }
}

void Log::OpenFile(const std::string& path)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetConsoleLevel(LogLevel level)
{
    std::lock_guard lock(State().mutex);
    State().console = level;
}

int Log::ErrorCount()
{
    std::lock_guard lock(State().mutex);
    return State().errors;
}

void Log::Capture(bool on)
{
    std::lock_guard lock(State().mutex);
    State().capture = on;
    // Switching off empties the buffer too, so read Captured before Capture(false).
    State().captured.clear();
}

std::string Log::Captured()
{
    std::lock_guard lock(State().mutex);
    return State().captured;
}

} // namespace qm
