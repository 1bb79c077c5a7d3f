/*
 * Keeps one process-wide list of sub-commands, sorted by name, and turns a command's arguments
 * into name and value pairs. The Options constructor refuses unknown, repeated and incomplete
 * options up front, while Number and Integer check a value's form only when a command asks for it.
 */
#include "app/Command.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qm::app {

std::vector<Command>& Registry()
{
    // Built on first use, so commands registering from static initialisers in other files find the
    // list ready whatever order those files are initialised in.
    static std::vector<Command> commands;
    return commands;
}

bool RegisterCommand(Command c)
{
    Registry().push_back(std::move(c));
    std::sort(Registry().begin(), Registry().end(), [](const Command& a, const Command& b) { return a.name < b.name; });
    return true;
}

const std::vector<Command>& Commands() { return Registry(); }

Options::Options(const Args& args, std::vector<std::string> valued, std::vector<std::string> flags)
{
    auto has = [](const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) throw UsageError("unexpected argument '" + a + "'");
        const std::string name = a.substr(2);
        if (Has(name)) throw UsageError("option --" + name + " is given twice");
        if (has(flags, name)) {
            values_.emplace_back(name, "1");
        } else if (has(valued, name)) {
            if (i + 1 >= args.size()) throw UsageError("option --" + name + " needs a value");
            // The next argument is taken as it stands, even when it begins with dashes: --seconds
            // -5 stores "-5".
            values_.emplace_back(name, args[++i]);
        } else {
            throw UsageError("unknown option '" + a + "'");
        }
    }
}

bool Options::Has(const std::string& name) const
{
    return std::any_of(values_.begin(), values_.end(), [&](auto& p) { return p.first == name; });
}

std::string Options::Get(const std::string& name, const std::string& def) const
{
    for (auto it = values_.rbegin(); it != values_.rend(); ++it) {
        if (it->first == name) return it->second;
    }
    return def;
}

double Options::Number(const std::string& name, double def) const
{
    if (!Has(name)) return def;
    const std::string v = Get(name);
    try {
        std::size_t used = 0;
        double d = std::stod(v, &used);
        // `used` counts the characters parsed, so "12abc" (2 of 5) is refused. Text that does not
        // parse or is out of range makes stod throw, and it ends in the same UsageError.
        if (used == v.size() && std::isfinite(d)) return d;
    } catch (const std::exception&) {
    }
    throw UsageError("option --" + name + " needs a finite number, not '" + v + "'");
}

long Options::Integer(const std::string& name, long def) const
{
    if (!Has(name)) return def;
    const std::string v = Get(name);
    try {
        std::size_t used = 0;
        long n = std::stol(v, &used);
        if (used == v.size()) return n;
    } catch (const std::exception&) {
    }
    throw UsageError("option --" + name + " needs a whole number, not '" + v + "'");
}

} // namespace qm::app
