#pragma once
// Stopping the headless commands cleanly. After CatchStopSignals(), SIGINT and
// SIGTERM only raise a flag: the command ends the play under way at its next
// frame, stops its child processes, removes its temporary files and exits with
// the shell's code for the signal (130 for SIGINT, 143 for SIGTERM). A second
// signal ends the process at once.
#include <functional>
#include <string>

namespace qm::app {

void CatchStopSignals();
/// The signal that asked to stop, or 0.
int StopSignal();
inline bool StopRequested() { return StopSignal() != 0; }
/// 128 + the signal's number; prints "quillmoor: stopped by SIGxxx" once.
int StoppedExit();

/// A fresh folder under the temporary directory ($TMPDIR), removed with everything in it when
/// the object goes (a return, an exception, a stop).
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    bool Made() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

/// Writes `path` whole or not at all: `write` fills a temporary file beside it, which is renamed
/// over `path` only when it succeeded and no stop was asked for, and removed otherwise.
bool WriteWhole(const std::string& path, const std::function<bool(const std::string& partPath, std::string* error)>& write,
                std::string* error);

} // namespace qm::app
