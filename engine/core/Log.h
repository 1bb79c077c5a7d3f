#pragma once
// The log: plain lines to stderr and to a log file in the data folder.
#include <sstream>
#include <string>
#include <string_view>

namespace qm {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    /// Writes one line. Errors are marked "ERROR: ", warnings "WARNING: ".
    static void Write(LogLevel level, std::string_view line);
    /// Also appends every line to `path` from now on (empty closes the file).
    static void OpenFile(const std::string& path);
    /// Lines at or above `level` go to stderr (the file always gets every line).
    static void SetConsoleLevel(LogLevel level);
    /// Counts errors written since start (tests and `sim` use it).
    static int ErrorCount();
    /// Keeps the last lines in memory for tests (0 turns it off).
    static void Capture(bool on);
    static std::string Captured();

    template <class... A> static void Info(const A&... a) { Write(LogLevel::Info, Cat(a...)); }
    template <class... A> static void Warn(const A&... a) { Write(LogLevel::Warning, Cat(a...)); }
    template <class... A> static void Error(const A&... a) { Write(LogLevel::Error, Cat(a...)); }

    template <class... A> static std::string Cat(const A&... a)
    {
        std::ostringstream s;
        (s << ... << a);
        return s.str();
    }
};

} // namespace qm
