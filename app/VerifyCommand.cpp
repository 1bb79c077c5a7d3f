// quillmoor verify: holds every level of a mode to the level standard
// (docs/levels.md): plays each level's solution under seeds and shaken timing,
// doing nothing, the solution with a move left out, with a trap made first, in
// other orders and as the hint shows it, in one process tree per level that
// shares the plays' common parts; and says which rule a level breaks.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/Command.h"
#include "app/LevelCheck.h"
#include "app/PlayTree.h"
#include "app/StopSignals.h"
#include "engine/scene/Resources.h"
#include "game/core/LevelManager.h"

namespace qm::app {
namespace {

// Both ends are included. given tells a range the user typed from the default one, which decides
// whether a level without a file is skipped or verified all the same.
struct Range {
    int first = 1, last = 1;
    bool given = false;
};

// Takes N or A-B and throws UsageError for anything else, so a returned range always satisfies 1
// <= first <= last <= count.
Range ParseRange(const std::string& text, int count, const std::string& modeText)
{
    Range r;
    r.given = true;
    // stoi stops quietly at the first character it can't use, so the used length must equal the
    // whole text: 7x uses 1 of 2 characters and is refused. Text without a number and numbers too
    // big for int throw, and end in the same usage error through used = 0.
    auto number = [&](const std::string& s) {
        std::size_t used = 0;
        int n = 0;
        try {
            n = std::stoi(s, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != s.size()) throw UsageError("--levels needs A-B or N, not '" + text + "'");
        return n;
    };
    // Splits at the first dash. In -3 the left half is empty and fails as a number; in 3--5 the
    // right half is -5, which parses but fails the range test below.
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        r.first = r.last = number(text);
    } else {
        r.first = number(text.substr(0, dash));
        r.last = number(text.substr(dash + 1));
    }
    if (r.first < 1 || r.last < r.first || r.last > count) {
        throw UsageError("--levels " + text + " is not a range of levels of mode " + modeText + " (1-" + std::to_string(count) + ")");
    }
    return r;
}

bool HasLevelFile(GameMode mode, int n) { return Resources::Find("levels/" + LevelManager::LevelPath(n, mode) + ".json").has_value(); }

// The fingerprint of every level file of the catalogue, every mode: fingerprint → "Block 3", ...
std::map<std::string, std::vector<std::string>> CatalogueFingerprints()
{
    // A fingerprint with more than one name under it marks levels that count as twins. All modes
    // are gathered, even when one is verified, so that twins across modes are found too.
    std::map<std::string, std::vector<std::string>> all;
    for (int m = 0; m < GAME_MODE_COUNT; ++m) {
        const GameMode mode = static_cast<GameMode>(m);
        for (int n = 1; n <= ModeLevelCount(mode); ++n) {
            if (!HasLevelFile(mode, n)) continue;
            try {
                all[Fingerprint(LevelManager::LevelPath(n, mode))].push_back(std::string(ModeName(mode)) + " " + std::to_string(n));
            } catch (const TemplateError&) {
                // a level that does not load is reported when it is verified
            }
        }
    }
    return all;
}

// Minutes and seconds from a minute up, whole seconds below: 125.7 gives 2m05s, 42.4 gives 42s.
std::string Duration(double s)
{
    char b[32];
    if (s >= 60) std::snprintf(b, sizeof b, "%dm%02ds", static_cast<int>(s) / 60, static_cast<int>(s) % 60);
    else std::snprintf(b, sizeof b, "%.0fs", s);
    return b;
}

// ---- the catalogue's statistics (--report)

nlohmann::ordered_json Statistics(const std::vector<LevelCheck>& levels, double wallSeconds, int jobs)
{
    nlohmann::ordered_json modes = nlohmann::ordered_json::object();
    // Holds pointers into levels, which must not grow or move while the map is in use. The map
    // also puts the modes in name order.
    std::map<std::string, std::vector<const LevelCheck*>> byMode;
    for (const LevelCheck& c : levels) byMode[ModeName(c.mode)].push_back(&c);
    double cpuAll = 0;
    std::size_t playsAll = 0;
    for (auto& [mode, list] : byMode) {
        nlohmann::ordered_json m;
        int passed = 0, undecided = 0, undecidedOrders = 0;
        std::map<std::size_t, int> moves;
        std::map<std::string, int> mechanics;
        double cpu = 0, verdictSum = 0;
        int verdictCount = 0;
        std::size_t plays = 0;
        nlohmann::ordered_json perLevel = nlohmann::ordered_json::array(), collisions = nlohmann::ordered_json::array();
        for (const LevelCheck* c : list) {
            passed += c->Passed();
            ++moves[c->solution.size()];
            for (const std::string& x : c->mechanics) ++mechanics[x];
            cpu += c->tree.stats.cpuSeconds;
            plays += c->plays.size();
            undecided += c->undecidedOther;
            undecidedOrders += c->undecidedOrders;
            // Negative means there is no time to count. Such a level stays out of the mean, but
            // its row in perLevel still carries the negative number.
            const double at = c->SolutionVerdictAt();
            if (at >= 0) {
                verdictSum += at;
                ++verdictCount;
            }
            if (!c->twins.empty()) collisions.push_back({{"level", c->level}, {"with", c->twins}});
            nlohmann::ordered_json l = {{"level", c->level},
                                        {"passed", c->Passed()},
                                        {"rule", c->failedRule},
                                        {"why", c->why},
                                        {"moves", c->solution.size()},
                                        {"plays", c->plays.size()},
                                        {"cpuSeconds", std::round(c->tree.stats.cpuSeconds * 1000) / 1000},
                                        {"processes", c->tree.stats.processes},
                                        {"peakBodies", c->tree.stats.peakBodies},
                                        {"verdictAt", at},
                                        {"undecided", c->undecidedOther},
                                        {"undecidedOrders", c->undecidedOrders}};
            // Both counts are raised by one, which also keeps the divisor above zero when no order
            // was tried. With 2 winning among 5 tried this stores 3, 6 and a fraction of 0.5.
            // Levels with no orders get none of the three keys, and Markdown tests for that.
            if (c->orderCount > 0) {
                l["winningOrders"] = c->winningOrders + 1;
                l["ordersTried"] = c->triedOrders + 1;
                l["winningOrderFraction"] = std::round(1000.0 * (c->winningOrders + 1) / (c->triedOrders + 1)) / 1000;
            }
            perLevel.push_back(l);
        }
        m["levels"] = list.size();
        m["passed"] = passed;
        nlohmann::ordered_json mv = nlohmann::ordered_json::object();
        // The keys are still numbers in this map, so 2 comes before 10; ordered_json then keeps
        // that order for the text keys.
        for (auto& [k, n] : moves) mv[std::to_string(k)] = n;
        m["movesPerLevel"] = mv;
        m["mechanics"] = mechanics;
        m["plays"] = plays;
        m["cpuSeconds"] = std::round(cpu * 100) / 100;
        m["meanVerdictAt"] = verdictCount ? std::round(verdictSum / verdictCount * 100) / 100 : 0.0;
        m["undecidedPlays"] = undecided;
        m["undecidedWrongOrders"] = undecidedOrders;
        m["fingerprintCollisions"] = collisions;
        m["perLevel"] = perLevel;
        // The first level that has measured areas speaks for its whole mode. Parsing with
        // exceptions off keeps malformed text from ending the report.
        for (const LevelCheck* c : list) {
            if (c->tree.look.areas.empty()) continue;
            m["interfaceAreas"] = nlohmann::ordered_json::parse(c->tree.look.areas, nullptr, false); // world boxes at 9:16
            break;
        }
        modes[mode] = m;
        cpuAll += cpu;
        playsAll += plays;
    }
    // The mean over the levels of this run is what the catalogue estimate scales up: at 2 CPU
    // seconds per level, 535 levels come to 1070 seconds, or 1070 / 2 / 60 = 8.9 minutes on 2
    // cores.
    const double perLevel = levels.empty() ? 0 : cpuAll / static_cast<double>(levels.size());
    return {{"levels", levels.size()},
            {"plays", playsAll},
            {"cpuSeconds", std::round(cpuAll * 100) / 100},
            {"cpuSecondsPerLevel", std::round(perLevel * 1000) / 1000},
            {"playsPerLevel", levels.empty() ? 0.0 : std::round(10.0 * static_cast<double>(playsAll) / static_cast<double>(levels.size())) / 10},
            {"wallSeconds", std::round(wallSeconds * 10) / 10},
            {"jobs", jobs},
            {"catalogueEstimate", {{"levels", 535}, {"cpuSeconds", std::round(perLevel * 535)}, {"minutesOn2Cores", std::round(perLevel * 535 / 2 / 60 * 10) / 10}}},
            {"modes", modes}};
}

// Renders what Statistics built and computes no figures itself. The keys are read without a check
// from a const object, where a missing one is undefined behaviour, so a key renamed or dropped in
// Statistics must change here too.
std::string Markdown(const nlohmann::ordered_json& s)
{
    std::string md = "# Level catalogue\n\n";
    char b[512];
    std::snprintf(b, sizeof b, "%d levels, %d plays, %.1f CPU seconds (%.3f per level, %.1f plays per level), %.1f s on %d jobs.\n"
                               "The whole catalogue (535 levels) would take about %.0f CPU seconds: %.1f minutes on 2 cores.\n\n",
                  s["levels"].get<int>(), s["plays"].get<int>(), s["cpuSeconds"].get<double>(), s["cpuSecondsPerLevel"].get<double>(),
                  s["playsPerLevel"].get<double>(), s["wallSeconds"].get<double>(), s["jobs"].get<int>(),
                  s["catalogueEstimate"]["cpuSeconds"].get<double>(), s["catalogueEstimate"]["minutesOn2Cores"].get<double>());
    md += b;
    for (auto& [mode, m] : s["modes"].items()) {
        std::snprintf(b, sizeof b, "## %s\n\n%d levels, %d passed; mean time to the solution's verdict %.2f s; %d undecided plays (%d more among wrong orders).\n\n",
                      mode.c_str(), m["levels"].get<int>(), m["passed"].get<int>(), m["meanVerdictAt"].get<double>(), m["undecidedPlays"].get<int>(),
                      m["undecidedWrongOrders"].get<int>());
        md += b;
        md += "Moves per level:";
        for (auto& [k, n] : m["movesPerLevel"].items()) md += " " + k + " moves: " + std::to_string(n.get<int>()) + " levels;";
        md += "\n\nMechanics (levels using each):";
        for (auto& [k, n] : m["mechanics"].items()) md += " " + k + " " + std::to_string(n.get<int>()) + ";";
        md += "\n\nFingerprint collisions: ";
        if (m["fingerprintCollisions"].empty()) md += "none";
        for (auto& c : m["fingerprintCollisions"]) md += "level " + std::to_string(c["level"].get<int>()) + " = " + c["with"].dump() + "; ";
        md += "\n\n| Level | Result | Moves | Winning orders | Verdict at | Undecided | Plays | CPU s | Bodies |\n|---|---|---|---|---|---|---|---|---|\n";
        for (auto& l : m["perLevel"]) {
            std::string orders = l.contains("winningOrders") ? std::to_string(l["winningOrders"].get<int>()) + "/" + std::to_string(l["ordersTried"].get<int>()) : "-";
            std::string result = l["passed"].get<bool>() ? "pass" : "FAIL: " + l["why"].get<std::string>();
            // A bar inside the reason would start a new table cell and shift the columns after it.
            for (char& ch : result)
                if (ch == '|') ch = '/';
            std::snprintf(b, sizeof b, "| %d | %s | %d | %s | %.2f | %d | %d | %.2f | %d |\n", l["level"].get<int>(), result.c_str(), l["moves"].get<int>(),
                          orders.c_str(), l["verdictAt"].get<double>(), l["undecided"].get<int>(), l["plays"].get<int>(), l["cpuSeconds"].get<double>(),
                          l["peakBodies"].get<int>());
            md += b;
        }
        md += "\n";
    }
    return md;
}

// Runs in three stages: prepare the levels and look for twins, let worker threads play and judge
// them while this thread prints finished levels in order, then write the report if one was asked
// for. Returns 0 when every level passed, 1 for a failed level, pipe or report, and the signal's
// code after a stop.
int RunVerify(const Args& args)
{
    CatchStopSignals();
    Options o(args, {"mode", "levels", "jobs", "report"}, {"unshared"});
    const bool unshared = o.Has("unshared"); // every play in a process of its own: to measure what sharing saves
    const std::string modeText = o.Get("mode", "Block");
    GameMode mode{};
    if (!ParseMode(modeText, mode)) throw UsageError("unknown mode '" + modeText + "' (Block, Gold, Tower, Goblin, Sword)");
    const int count = ModeLevelCount(mode);
    Range range{1, count, false};
    if (o.Has("levels")) range = ParseRange(o.Get("levels"), count, modeText);
    // hardware_concurrency may return 0 when the count is unknown, and the default must pass the
    // check for at least one job.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const long jobs = o.Integer("jobs", static_cast<long>(cores));
    if (jobs < 1 || jobs > 256) throw UsageError("--jobs must be 1 to 256, not " + std::to_string(jobs));
    const std::string reportPath = o.Get("report");
    if (o.Has("report") && reportPath.empty()) throw UsageError("--report needs a file name");

    // Every level of the range; without --levels only those that have been built.
    std::vector<LevelCheck> levels;
    // A level named through --levels is prepared even if it has no file, so that it gets a result
    // line instead of vanishing from the output.
    for (int n = range.first; n <= range.last; ++n) {
        if (!range.given && !HasLevelFile(mode, n)) continue;
        levels.push_back(LevelCheck::Prepare(mode, n));
    }
    if (levels.empty()) throw UsageError(std::string("mode ") + ModeName(mode) + " has no level files to verify");
    const auto fingerprints = CatalogueFingerprints();
    for (LevelCheck& c : levels) {
        const auto it = fingerprints.find(c.fingerprint);
        // An empty fingerprint can't be compared, so levels without one are never called twins of
        // each other.
        if (c.fingerprint.empty() || it == fingerprints.end()) continue;
        // Must be spelled exactly as CatalogueFingerprints spells its names, or each level would
        // be listed as its own twin.
        const std::string self = std::string(ModeName(mode)) + " " + std::to_string(c.level);
        for (const std::string& other : it->second)
            if (other != self) c.twins.push_back(other);
    }

    std::size_t totalPlays = 0;
    for (const LevelCheck& c : levels) totalPlays += c.plays.size();
    // One set of tokens serves the trees of all the workers, so --jobs bounds the whole run and
    // not each level.
    const JobTokens tokens = JobTokens::Make(static_cast<int>(jobs));
    if (tokens.read < 0) {
        std::fprintf(stderr, "quillmoor: cannot make the job pipe\n");
        return 1;
    }
    // Guards done, playsDone and the judged contents of levels, which the workers write and the
    // printing loop reads.
    std::mutex mutex;
    std::condition_variable changed;
    // vector<bool> packs its flags into shared words, so even writes to different levels need the
    // lock.
    std::vector<bool> done(levels.size(), false);
    std::size_t playsDone = 0;           // plays of the levels judged
    std::atomic<std::size_t> playing{0}; // plays ended in the trees under way
    std::atomic<std::size_t> next{0};
    // Claims one level at a time through next, so no two workers get the same one: with 3 levels
    // the claims 0, 1 and 2 are used and 3 ends the loop. A stop is looked at before claiming.
    auto worker = [&] {
        for (std::size_t i; !StopRequested() && (i = next++) < levels.size();) {
            LevelCheck& c = levels[i];
            TreeResult r;
            // A level with a problem plays nothing, but still goes to Judge with an empty result
            // and gets its line.
            if (c.problem.empty()) {
                double game = 0;
                for (const PlannedPlay& p : c.Planned()) game += p.seconds;
                if (!unshared) {
                    std::size_t seen = 0;
                    r = RunPlayTree(c.mode, c.level, c.Planned(), tokens, 300 + game, [&](std::size_t ended) {
                        // ended is a running total for this tree, so only its growth is added:
                        // reports of 3 and then 5 add 3 and 2, and a repeated or lower one adds
                        // nothing.
                        if (ended > seen) playing += ended - seen;
                        seen = std::max(seen, ended);
                    });
                    // The finished tree's plays leave the live count here and come back through
                    // playsDone once the level is judged. Keeping them in both would count them
                    // twice; in between, the progress figure can dip for a moment.
                    playing -= seen;
                } else {
                    for (const PlannedPlay& p : c.Planned()) {
                        if (StopRequested()) break;
                        // Every play gets a tree of its own, and the results are merged into one
                        // so that Judge sees the same shape either way. The first error is kept,
                        // times and process counts are summed, and peakBodies is a maximum because
                        // it is a peak. This path doesn't feed playing, so progress moves a whole
                        // level at a time.
                        TreeResult one = RunPlayTree(c.mode, c.level, {p}, tokens, 300 + p.seconds);
                        r.outcomes.insert(one.outcomes.begin(), one.outcomes.end());
                        if (r.error.empty()) r.error = one.error;
                        if (one.look.measured) r.look = one.look;
                        r.stats.cpuSeconds += one.stats.cpuSeconds;
                        r.stats.gameSeconds += one.stats.gameSeconds;
                        r.stats.processes += one.stats.processes;
                        r.stats.peakBodies = std::max(r.stats.peakBodies, one.stats.peakBodies);
                    }
                }
            }
            std::lock_guard lock(mutex);
            if (StopRequested()) break; // a level cut short is not judged
            // Must come before done is set, since the printing loop reads a level as soon as it
            // sees its flag.
            c.Judge(std::move(r));
            done[i] = true;
            playsDone += c.plays.size();
            changed.notify_all();
        }
    };
    // More level trees than jobs: a tree waiting for its branches holds no job, so the jobs stay busy.
    std::vector<std::thread> workers;
    // Never more threads than levels: 4 jobs and 3 levels start 3 threads, 4 jobs and 20 levels
    // start 8.
    for (long i = 0; i < std::min<long>(2 * jobs, static_cast<long>(levels.size())); ++i) workers.emplace_back(worker);

    // Level lines come out in level order as soon as a level and those before it are done.
    const bool tty = isatty(STDERR_FILENO);
    const auto began = std::chrono::steady_clock::now();
    auto lastNote = began;
    std::size_t printed = 0;
    int passed = 0, failed = 0;
    {
        std::unique_lock lock(mutex);
        while (printed < levels.size() && !StopRequested()) {
            // The timeout matters because a signal handler doesn't notify changed; a stop is
            // therefore noticed within about a quarter of a second, and the progress line stays
            // fresh while no level ends. A spurious wake does no harm, as everything is tested
            // again.
            changed.wait_for(lock, std::chrono::milliseconds(250));
            // Stops at the first unfinished level: if the third ends before the second, it waits
            // and both are printed together later.
            while (printed < levels.size() && done[printed]) {
                // Wipes the live progress line so that the level's line doesn't land on its
                // remains.
                if (tty) std::fprintf(stderr, "\r\033[K");
                std::printf("%s\n", levels[printed].Report().c_str());
                std::fflush(stdout);
                (levels[printed].Passed() ? passed : failed)++;
                ++printed;
            }
            // Progress, on stderr: live on a terminal, every half minute in a log.
            const auto now = std::chrono::steady_clock::now();
            if (printed < levels.size() && (tty || now - lastNote > std::chrono::seconds(30))) {
                lastNote = now;
                const double s = std::chrono::duration<double>(now - began).count();
                // The cap keeps totalPlays - ended from wrapping around, as both are unsigned.
                const std::size_t ended = std::min(totalPlays, playsDone + playing.load());
                // Assumes the remaining plays run at the average pace so far: 40 of 100 plays in
                // 20 seconds leave 20 / 40 * 60 = 30 seconds. Nothing is shown before the first
                // play ends, which would divide by zero, or in the first second.
                const std::string eta = ended && s > 1 ? ", about " + Duration(s / static_cast<double>(ended) * static_cast<double>(totalPlays - ended)) + " left" : "";
                std::fprintf(stderr, tty ? "\rverify: %zu/%zu plays, %zu/%zu levels, %s%s" : "verify: %zu/%zu plays, %zu/%zu levels, %s%s\n", ended,
                             totalPlays, printed, levels.size(), Duration(s).c_str(), eta.c_str());
                std::fflush(stderr);
            }
        }
    }
    // On a stop the workers' children are killed where they are, and the workers come back at once.
    for (auto& w : workers) w.join();
    // Only after the join, because running trees still use both ends of the pipe.
    close(tokens.read);
    close(tokens.write);
    if (tty) std::fprintf(stderr, "\r\033[K");
    if (StopRequested()) {
        // Counts printed levels only; one judged behind an unfinished level is not included.
        std::printf("verify: stopped after %zu of %zu levels (%d passed, %d failed); no report written\n", printed, levels.size(), passed, failed);
        std::fflush(stdout);
        return StoppedExit();
    }
    std::printf("verify: %d passed, %d failed\n", passed, failed);
    std::fflush(stdout);

    if (!reportPath.empty()) {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        const auto stats = Statistics(levels, wall, static_cast<int>(jobs));
        // Needs at least one character before the ending, so a file named just .json gets
        // Markdown, as does any other ending.
        const bool json = reportPath.size() > 5 && reportPath.compare(reportPath.size() - 5, 5, ".json") == 0;
        const std::string text = json ? stats.dump(1) + "\n" : Markdown(stats);
        std::string error;
        const bool written = WriteWhole(reportPath, [&](const std::string& part, std::string*) {
            std::ofstream out(part, std::ios::binary);
            out << text;
            // Closing flushes the buffer, so a full disk shows up in the stream's state before it
            // is returned.
            out.close();
            return static_cast<bool>(out);
        }, &error);
        // Comes before the test of written, since a stop during the writing also makes WriteWhole
        // fail and should not be reported as a write error.
        if (StopRequested()) return StoppedExit();
        if (!written) {
            std::fprintf(stderr, "quillmoor: cannot write the report '%s'\n", reportPath.c_str());
            return 1;
        }
    }
    return failed ? 1 : 0;
}

} // namespace

QM_COMMAND(verify, "verify [--mode M] [--levels A-B] [--jobs N] [--report FILE.md|FILE.json] [--unshared]",
           "holds every level of a mode to the level standard (docs/levels.md); names the rule a level breaks", RunVerify)

} // namespace qm::app
