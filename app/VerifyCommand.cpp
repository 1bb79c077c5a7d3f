// quillmoor verify: plays every level of a mode headless — its solution, doing
// nothing, and every other order of its pins — in parallel child `sim` runs,
// and says which levels hold up as puzzles.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/ChildRun.h"
#include "app/Command.h"
#include "app/LevelCheck.h"
#include "engine/scene/Resources.h"
#include "game/core/LevelManager.h"

namespace qm::app {
namespace {

struct Range {
    int first = 1, last = 1;
    bool given = false;
};

Range ParseRange(const std::string& text, int count, const std::string& modeText)
{
    Range r;
    r.given = true;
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

PlayResult ReadPlay(const ChildResult& c)
{
    PlayResult r;
    if (c.timedOut) {
        r.error = "the play took too long and was stopped";
        return r;
    }
    if (c.exitCode != 0) {
        std::string last = c.err;
        while (!last.empty() && last.back() == '\n') last.pop_back();
        if (const auto nl = last.rfind('\n'); nl != std::string::npos) last = last.substr(nl + 1);
        r.error = last.empty() ? "sim exited with " + std::to_string(c.exitCode) : last;
        return r;
    }
    // The verdict is the last line sim printed.
    std::string line = c.out;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    if (const auto nl = line.rfind('\n'); nl != std::string::npos) line = line.substr(nl + 1);
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("verdict") || !j["verdict"].is_string()) {
        r.error = "sim printed no verdict";
        return r;
    }
    const std::string v = j["verdict"];
    r.verdict = v == "win" ? Verdict::Win : v == "lose" ? Verdict::Lose : Verdict::None;
    if (j.contains("verdictAt") && j["verdictAt"].is_number()) r.verdictAt = j["verdictAt"];
    r.ok = true;
    return r;
}

// The asset folders given with --assets, for the children (the built-in ones they find themselves).
std::vector<std::string> ExtraRootArgs()
{
    std::vector<std::string> defaults{QM_GENERATED_ASSETS, QM_SOURCE_ASSETS};
    std::vector<std::string> args;
    const auto& roots = Resources::Roots();
    // --assets puts its folder first, so hand them on last-to-first.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (std::find(defaults.begin(), defaults.end(), *it) != defaults.end()) continue;
        args.push_back("--assets");
        args.push_back(*it);
    }
    return args;
}

int RunVerify(const Args& args)
{
    Options o(args, {"mode", "levels", "jobs", "seed"});
    const std::string modeText = o.Get("mode", "Block");
    GameMode mode{};
    if (!ParseMode(modeText, mode)) throw UsageError("unknown mode '" + modeText + "' (Block, Gold, Tower, Goblin, Sword)");
    const int count = ModeLevelCount(mode);
    Range range{1, count, false};
    if (o.Has("levels")) range = ParseRange(o.Get("levels"), count, modeText);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const long jobs = o.Integer("jobs", static_cast<long>(cores));
    if (jobs < 1 || jobs > 256) throw UsageError("--jobs must be 1 to 256, not " + std::to_string(jobs));
    const long seed = o.Integer("seed", 1);

    // Every level of the range; without --levels only those that have been built.
    std::vector<LevelCheck> levels;
    for (int n = range.first; n <= range.last; ++n) {
        if (!range.given && !Resources::Find("levels/" + LevelManager::LevelPath(n, mode) + ".json")) continue;
        levels.push_back(LevelCheck::Prepare(mode, n));
    }
    if (levels.empty()) throw UsageError(std::string("mode ") + ModeName(mode) + " has no level files to verify");

    struct Job {
        std::size_t level, play;
    };
    std::vector<Job> queue;
    std::vector<std::size_t> left(levels.size(), 0);
    for (std::size_t l = 0; l < levels.size(); ++l) {
        for (std::size_t p = 0; p < levels[l].plays.size(); ++p) queue.push_back({l, p});
        left[l] = levels[l].plays.size();
    }

    const std::vector<std::string> roots = ExtraRootArgs();
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t done = 0;
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i; (i = next++) < queue.size();) {
            const Job job = queue[i];
            LevelCheck& lc = levels[job.level];
            Play& play = lc.plays[job.play];
            std::vector<std::string> a = roots;
            a.insert(a.end(), {"sim", "--mode", ModeName(mode), "--level", std::to_string(lc.level), "--seconds",
                               std::to_string(play.seconds), "--seed", std::to_string(seed)});
            if (!play.script.empty()) a.insert(a.end(), {"--input", play.script});
            const ChildResult c = RunSelf(a, 120 + 10 * play.seconds);
            std::lock_guard lock(mutex);
            play.result = ReadPlay(c);
            --left[job.level];
            ++done;
            changed.notify_all();
        }
    };
    std::vector<std::thread> workers;
    for (long i = 0; i < std::min<long>(jobs, static_cast<long>(queue.size())); ++i) workers.emplace_back(worker);

    // Level lines come out in level order as soon as a level and those before it are done.
    const bool tty = isatty(STDERR_FILENO);
    const auto began = std::chrono::steady_clock::now();
    auto lastNote = began;
    std::size_t printed = 0;
    int passed = 0, failed = 0;
    {
        std::unique_lock lock(mutex);
        while (printed < levels.size()) {
            changed.wait_for(lock, std::chrono::milliseconds(250));
            while (printed < levels.size() && left[printed] == 0) {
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
                std::fprintf(stderr, tty ? "\rverify: %zu/%zu plays, %zu/%zu levels, %.0fs" : "verify: %zu/%zu plays, %zu/%zu levels, %.0fs\n",
                             done, queue.size(), printed, levels.size(), s);
                std::fflush(stderr);
            }
        }
    }
    for (auto& w : workers) w.join();
    if (tty) std::fprintf(stderr, "\r\033[K");
    std::printf("verify: %d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}

} // namespace

QM_COMMAND(verify, "verify [--mode M] [--levels A-B] [--jobs N] [--seed K]",
           "plays every level's solution, doing nothing, and every other order of its pins; says which levels pass", RunVerify)

} // namespace qm::app
