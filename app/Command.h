#pragma once
// Sub-commands of the quillmoor executable. Each lives in its own file and
// registers itself: QM_COMMAND(sim, "sim --mode M --level N ...", "headless play", RunSim)
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm::app {

/// Thrown for a bad argument: main prints "quillmoor: <message>" and exits 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Args = std::vector<std::string>;

struct Command {
    std::string name;
    std::string usage;
    std::string summary;
    std::function<int(const Args&)> run;
};

bool RegisterCommand(Command c);
const std::vector<Command>& Commands();

/// Reads "--name value" options. Unknown options and missing values are UsageErrors.
class Options {
public:
    Options(const Args& args, std::vector<std::string> valued, std::vector<std::string> flags = {});
    bool Has(const std::string& name) const;
    std::string Get(const std::string& name, const std::string& def = {}) const;
    /// A number option; a value that is not a number is a UsageError.
    double Number(const std::string& name, double def) const;
    long Integer(const std::string& name, long def) const;

private:
    std::vector<std::pair<std::string, std::string>> values_;
};

} // namespace qm::app

#define QM_COMMAND(id, usage, summary, fn) \
    static const bool qmCommand_##id = ::qm::app::RegisterCommand({#id, usage, summary, fn});
