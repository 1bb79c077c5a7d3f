// quillmoor: the game in a window, and the headless tools on the same code.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "app/Command.h"
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/Network.h"
#include "engine/scene/Resources.h"

using namespace qm;

namespace {
void PrintHelp()
{
    std::printf("quillmoor %s — a one-finger physics puzzle game\n\n", QM_VERSION);
    std::printf("usage: quillmoor [--data-dir DIR] [--assets DIR] [--offline] [COMMAND [OPTIONS]]\n\n");
    std::printf("With no command the game starts in a window. Commands:\n");
    // The list comes from the same table main() looks commands up in, so a command added there
    // shows up here too.
    for (const auto& c : app::Commands()) std::printf("  %-12s %s\n      %s\n", c.name.c_str(), c.summary.c_str(), c.usage.c_str());
    std::printf("\n  --offline    contacts no host at all (the connectivity check answers no network)\n");
    std::printf("  --version    prints the version\n  --help       prints this text\n");
}
} // namespace

// Global options are applied as they are parsed, then one command runs and its result becomes the
// exit code. Bad usage exits with 2, other exceptions with 1.
int main(int argc, char** argv)
{
    app::Args rest;
    std::string command;
    std::set<std::string> seenGlobal;
    bool offline = false;
    try {
        // Global options count only before the command. Once `command` is set, every branch but
        // the last is skipped and the word goes to `rest`: in "--offline play --help", --offline
        // is handled here and --help is passed on to play.
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            if (command.empty() && (a == "--version" || a == "-v")) {
                std::printf("quillmoor %s\n", QM_VERSION);
                return 0;
            }
            if (command.empty() && (a == "--help" || a == "-h")) {
                PrintHelp();
                return 0;
            }
            if (command.empty() && (a == "--data-dir" || a == "--assets")) {
                if (i + 1 >= argc) throw app::UsageError("option " + a + " needs a folder");
                // insert() reports false for a name already in the set, so a repeated folder
                // option is an error instead of the later one quietly winning.
                if (!seenGlobal.insert(a).second) throw app::UsageError("option " + a + " is given twice");
                const std::string v = argv[++i];
                if (v.empty()) throw app::UsageError("option " + a + " needs a folder, not an empty name");
                if (a == "--data-dir") app::UseDataDir(v);
                else {
                    std::error_code ec;
                    // The error_code overload returns false instead of throwing when the path
                    // can't be examined, so that too ends as a usage error.
                    if (!std::filesystem::is_directory(v, ec)) throw app::UsageError("no asset folder '" + v + "'");
                    // A folder searched before the game's own assets: a designer's drafts, test levels.
                    std::vector<std::string> roots{v};
                    // SetRoots is handed the complete list, so the current roots are copied in
                    // behind the new folder; without them the game's own assets would no longer be
                    // found.
                    for (const auto& r : Resources::Roots()) roots.push_back(r);
                    Resources::SetRoots(std::move(roots));
                }
                continue;
            }
            if (command.empty() && a == "--offline") {
                offline = true;
                continue;
            }
            if (command.empty() && a.rfind("--", 0) != 0) {
                command = a;
                continue;
            }
            // Only words starting with "--" that matched nothing above get here, since any other
            // word was taken as the command.
            if (command.empty()) throw app::UsageError("unknown option '" + a + "'");
            rest.push_back(a);
        }
        // Must come before the network check below: an empty name differs from "play" and would
        // switch the network off for a plain start.
        if (command.empty()) command = "play";
        // Only the game in a window checks its connection; headless commands contact nothing.
        if (offline || command != "play") Network::SetPolicy(NetPolicy::Off);
        // Runs after the policy and folders are set, so the command starts with them in place.
        for (const auto& c : app::Commands()) {
            if (c.name == command) return c.run(rest);
        }
        throw app::UsageError("unknown command '" + command + "' (see quillmoor --help)");
    } catch (const app::UsageError& e) {
        // Handlers are tried in order, so this one stands before the general one to keep exit code
        // 2 for usage errors, including those a command throws while it runs.
        std::fprintf(stderr, "quillmoor: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillmoor: %s\n", e.what());
        return 1;
    }
}
