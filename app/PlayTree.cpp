/*
 * Plays many planned plays of one level while simulating what they have in common only once, by
 * forking the process where they part. RunPlayTree, on the calling side, writes the plays to a
 * temporary plan, runs this program again with the plays command and gathers the JSON lines it
 * prints. There RunPlays turns the plan into one tree of moves per seed, starts the game scene and
 * lets Runner walk the trees. A pipe of tokens limits how many processes simulate at once. A
 * process gives its token back before it waits for its branches, or they could wait for ever.
 */
#include "app/PlayTree.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/ChildRun.h"
#include "app/Command.h"
#include "app/GameSession.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenLayout.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CameraShake.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/maps/TowerMode.h"
#include "game/ui/GameUI.h"

namespace qm::app {

// These words cross from one process to another: Runner::Report prints them and ParseVerdict reads
// them back, so the two functions have to change together.
const char* VerdictName(Verdict v) { return v == Verdict::Win ? "win" : v == Verdict::Lose ? "lose" : "none"; }

// Joins the moves in plan order into the form input scripts have, such as "gate at 0.5; lift at
// 2". %g keeps six significant digits and drops trailing zeros; a play without moves gives an
// empty string.
std::string PlannedPlay::Script() const
{
    std::string s;
    for (const PlannedMove& m : moves) {
        char t[32];
        std::snprintf(t, sizeof t, "%g", m.at);
        s += (s.empty() ? "" : "; ") + m.name + " at " + t;
    }
    return s;
}

// Each byte in the pipe is the right to simulate for one process: reading takes it, writing gives
// it back, and a read blocks while none is left. Make(4) puts in four bytes; zero or a negative
// number still puts in one, since with none the first reader would wait for ever. When the pipe
// cannot be made, neither end is set.
JobTokens JobTokens::Make(int jobs)
{
    int fds[2];
    JobTokens t;
    if (pipe(fds) != 0) return t;
    t.read = fds[0];
    t.write = fds[1];
    const std::string bytes(static_cast<std::size_t>(std::max(1, jobs)), 'j');
    [[maybe_unused]] const auto n = ::write(t.write, bytes.data(), bytes.size());
    return t;
}

namespace {

// ------------------------------------------------------------------ the parent's side

Verdict ParseVerdict(const std::string& v) { return v == "win" ? Verdict::Win : v == "lose" ? Verdict::Lose : Verdict::None; }

} // namespace

// Runs the plays in a child process and returns what it printed. Failures come back in the
// result's error, and outcomes reported before a failure are kept beside it, so a caller has to
// look at both.
TreeResult RunPlayTree(GameMode mode, int level, const std::vector<PlannedPlay>& plays, const JobTokens& tokens, double timeoutSeconds,
                       const std::function<void(std::size_t ended)>& progress)
{
    TreeResult r;
    nlohmann::json plan = {{"mode", ModeName(mode)}, {"level", level}, {"plays", nlohmann::json::array()}};
    for (const PlannedPlay& p : plays) {
        nlohmann::json moves = nlohmann::json::array();
        for (const PlannedMove& m : p.moves) moves.push_back({m.name, m.at});
        plan["plays"].push_back({{"id", p.id}, {"seed", p.seed}, {"seconds", p.seconds}, {"moves", moves}});
    }
    std::error_code tmpError;
    std::string name = (std::filesystem::temp_directory_path(tmpError) / "quillmoor-plan-XXXXXX").string();
    // mkstemp replaces the X's inside name itself, so the arguments below carry the real path.
    const int fd = tmpError ? -1 : mkstemp(name.data());
    if (fd < 0) {
        r.error = "cannot write the plan of the plays";
        return r;
    }
    const std::string text = plan.dump();
    // A short write counts as a failure too: the child could not parse half a plan.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    if (!written) {
        std::filesystem::remove(name);
        r.error = "cannot write the plan of the plays";
        return r;
    }
    std::vector<std::string> args = AssetRootArgs();
    // The pipe's ends are passed as plain descriptor numbers, so they have to be open in the child
    // under the same numbers.
    args.insert(args.end(), {"plays", "--plan", name, "--tokens", std::to_string(tokens.read) + "," + std::to_string(tokens.write)});
    std::function<void(const std::string&)> watch;
    if (progress) {
        watch = [&](const std::string& out) {
            std::size_t ended = 0;
            for (std::size_t p = 0; (p = out.find("{\"play\":", p)) != std::string::npos; ++p) ++ended;
            progress(ended);
        };
    }
    const ChildResult c = RunSelf(args, timeoutSeconds, /*processGroup=*/true, watch);
    // The child opens the plan by its name, so the file has to last until the child has run.
    std::filesystem::remove(name);

    std::istringstream lines(c.out);
    for (std::string line; std::getline(lines, line);) {
        // Parsing with exceptions off turns a line that is not JSON into a discarded value, which
        // is skipped. The key a line holds tells its sort: play, cpu, look or error.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        if (j.contains("play")) {
            PlayOutcome& o = r.outcomes[j.value("play", -1)];
            o.ran = true;
            o.verdict = ParseVerdict(j.value("verdict", "none"));
            o.at = j.value("at", 0.0);
        } else if (j.contains("cpu")) {
            // Each process counts only its own share since its fork, so the seconds add up without
            // counting common parts twice. The peak is per process: 300 bodies in one and 420 in
            // another give 420, not 720.
            r.stats.cpuSeconds += j.value("cpu", 0.0);
            r.stats.gameSeconds += j.value("game", 0.0);
            r.stats.peakBodies = std::max(r.stats.peakBodies, j.value("peak", 0));
            ++r.stats.processes;
        } else if (j.contains("look")) {
            r.look.measured = true;
            for (const auto& h : j["look"].value("hidden", nlohmann::json::array())) r.look.hidden.push_back(h.get<std::string>());
            for (const auto& h : j["look"].value("outside", nlohmann::json::array())) r.look.outside.push_back(h.get<std::string>());
            r.look.areas = j["look"].value("areas", nlohmann::json::object()).dump();
        } else if (j.contains("error") && r.error.empty()) {
            r.error = j.value("error", "");
        }
    }
    // Being stopped replaces an error the plays reported; a timeout or a bad exit code is told
    // only when nothing more exact is known.
    if (c.stopped) r.error = "stopped";
    if (r.error.empty() && c.timedOut) r.error = "the plays took too long and were stopped";
    if (r.error.empty() && c.exitCode != 0) {
        // The last line the child wrote to stderr serves as the reason, with trailing newlines cut
        // first so that it is not an empty one.
        std::string last = c.err;
        while (!last.empty() && last.back() == '\n') last.pop_back();
        if (const auto nl = last.rfind('\n'); nl != std::string::npos) last = last.substr(nl + 1);
        r.error = last.empty() ? "the plays exited with " + std::to_string(c.exitCode) : last;
    }
    return r;
}

// ------------------------------------------------------------------ the plays' side
namespace {

// A move due at 1.2 s is handed over at 1.15 s, three frames of 1/60 s early.
constexpr double MARGIN = 0.05; // a move is handed to the script this long before it falls due
constexpr double LOOK_AT = 0.4; // the look is measured this long after the set-up (liquids have settled)

// One move, shared by the plays that make the same moves at the same times up to it. A seed's root
// stands for the start of the level and its move is not used. Kids are indexes into Runner::nodes
// rather than pointers, because that vector reallocates while the tree is built.
struct TreeNode {
    PlannedMove move;
    std::vector<int> kids;
    std::vector<std::pair<double, int>> ends; // (seconds, play id) of the plays ending here
};

// The state of one play process. A fork copies all of it, so whatever belongs to a single process
// (token, branches, costs) has to be reset in Fork; the tree and the script are meant to be
// inherited.
struct Runner {
    Scene* scene = nullptr;
    std::vector<TreeNode> nodes;
    int tokenRead = -1, tokenWrite = -1;
    bool holding = false;
    std::vector<pid_t> kids;
    // What this process has used since it began or was forked; Exit reports it.
    double cpu0 = 0, simulated = 0;
    int peak = 0;
    std::shared_ptr<InputScript> script;
    double scriptStart = 0;

    static double Cpu()
    {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    }

    // Writes past stdio's buffers, so no line can sit in a buffer that a fork would copy and print
    // twice.
    static void Line(const nlohmann::json& j)
    {
        const std::string s = j.dump() + "\n"; // one write: lines of several processes never interleave
        [[maybe_unused]] const auto n = ::write(STDOUT_FILENO, s.data(), s.size());
    }

    // Blocks until a token is free. Without a token pipe, or with a token already held, it does
    // nothing, so a process cannot take two. The read is repeated only when a signal interrupted
    // it.
    void Acquire()
    {
        if (tokenRead < 0 || holding) return;
        char b;
        while (::read(tokenRead, &b, 1) < 0 && errno == EINTR) {
        }
        holding = true;
    }
    // Does nothing unless a token is held, so the pipe does not gain tokens from a repeated call.
    void Release()
    {
        if (tokenWrite < 0 || !holding) return;
        const char b = 'j';
        while (::write(tokenWrite, &b, 1) < 0 && errno == EINTR) {
        }
        holding = false;
    }

    // The time is rounded to milliseconds: 12.34567 is printed as 12.346.
    void Report(int id, Verdict v, double at) { Line({{"play", id}, {"verdict", VerdictName(v)}, {"at", std::round(at * 1000) / 1000}}); }

    // Gives one verdict to each play that ends at node n or deeper. Used when the level is decided
    // before n's move is handed over: these plays differ only in what would have come later.
    void ReportBelow(int n, Verdict v, double at)
    {
        for (auto& [s, id] : nodes[static_cast<std::size_t>(n)].ends) Report(id, v, at);
        for (int k : nodes[static_cast<std::size_t>(n)].kids) ReportBelow(k, v, at);
    }

    // A branch whose parent is gone (killed with its verify) has no one to report to: it ends too.
    static void DieWithParent()
    {
        // The death signal is not inherited through fork, so each branch has to set it again, as
        // Fork does.
        const pid_t parent = getppid();
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(1); // the parent died before the line above
    }

    // The process ends here: what it cost, then its token back, then it waits for its branches.
    [[noreturn]] void Exit()
    {
        Line({{"cpu", Cpu() - cpu0}, {"game", simulated}, {"peak", peak}});
        // The token goes back before the wait: with a single token, a branch blocked in Acquire
        // could otherwise never start and this process would never stop waiting.
        Release();
        // Leaving before the branches are done would kill them, since DieWithParent ties their
        // lives to this process. It would also let RunPlayTree's child end before all lines are
        // written.
        for (pid_t k : kids) {
            int status = 0;
            while (waitpid(k, &status, 0) < 0 && errno == EINTR) {
            }
        }
        std::fflush(nullptr);
        // _exit skips static destructors and exit handlers, which would otherwise run once in
        // every forked copy.
        _exit(0);
    }

    enum class Forked { Branch, Parent, Failed };
    // Forks; the branch starts with a clean account and takes its own token.
    Forked Fork()
    {
        // Text still in stdio's buffers would be copied into the branch and come out twice.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) return Forked::Failed;
        if (pid > 0) {
            kids.push_back(pid);
            return Forked::Parent;
        }
        DieWithParent();
        // The branches in the copied list are the parent's, not this process's, and cannot be
        // waited for here.
        kids.clear();
        // The copied flag speaks of the parent's token; left true, Acquire would return at once
        // and the branch would run without one.
        holding = false;
        // The account starts at zero so that the common part stays on the parent's bill. The peak
        // is not reset, which does no harm as only the largest is kept.
        cpu0 = Cpu();
        simulated = 0;
        Acquire();
        return Forked::Branch;
    }

    int Bodies() { return PhysicsWorld::Of(*scene).BodyCount(); }

    // Counts each step as 1/60 s of game time, so 600 frames add 10 s to the account.
    void Frame()
    {
        StepFrame(*scene);
        simulated += 1.0 / 60;
        peak = std::max(peak, Bodies());
    }
    // Seconds since the script was started, on the unscaled clock, so slow motion in the game does
    // not shift the moves.
    double ScriptSeconds() const { return scene->clock().unscaledTime - scriptStart; }
    bool Decided() const { return GameController::Instance->verdict != 0; }

    // Frames until the script's clock reaches `t` (the level's, for `levelClock`) or the verdict.
    void AdvanceTo(double t, bool levelClock)
    {
        while (!Decided() && (levelClock ? LevelSeconds(*scene) : ScriptSeconds()) < t) Frame();
    }

    // Parses the single move as a script of its own and adds its actions to the one being played.
    // A move that does not parse leaves a warning, and the play goes on without it.
    void Append(const PlannedMove& m)
    {
        char at[32];
        std::snprintf(at, sizeof at, "%.6g", m.at);
        try {
            const InputScript parsed = InputScript::Parse(m.name + " at " + at);
            for (const InputAction& a : parsed.Actions()) script->Append(a);
        } catch (const InputScriptError& e) {
            Log::Warn("plays: ", e.what());
        }
    }

    // Plays the subtree of node `n` (whose move has been handed to the script).
    [[noreturn]] void RunFrom(int n, bool look)
    {
        // Each turn handles one node: its kids and ends become events in time order, and the
        // process forks at each kid but a last one, which it plays itself. With kids at 1 s and 2
        // s and an end at 30 s the events are 0.95, 1.95 and 30: two branches are forked, and this
        // process plays on without a further move to report the end.
        for (;;) {
            struct Event {
                double t;
                int kid;  // -1: a play ends
                int play; // its id
                double seconds;
            };
            std::vector<Event> events;
            const TreeNode& node = nodes[static_cast<std::size_t>(n)];
            for (int k : node.kids) events.push_back({std::max(0.0, nodes[static_cast<std::size_t>(k)].move.at - MARGIN), k, -1, 0});
            for (auto& [s, id] : node.ends) events.push_back({s, -1, id, s});
            // Kids were added first and the sort is stable, so at equal times a branch is forked
            // before a play ends.
            std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.t < b.t; });
            if (look) {
                // The look comes before the first event, so that no move has been made yet and no
                // branch measures it again. With a first move at 0.3 s it is taken at 0.25 s
                // instead of 0.4 s.
                AdvanceTo(std::min(LOOK_AT, events.empty() ? LOOK_AT : events.front().t), false);
                MeasureLook();
                look = false;
            }
            int next = -1;
            for (std::size_t i = 0; i < events.size(); ++i) {
                const Event& e = events[i];
                // Moves are timed on the script's clock, ends on the level's own; a verdict stops
                // either advance early.
                AdvanceTo(e.t, e.kid < 0);
                if (Decided()) {
                    const LevelOutcome out = CurrentOutcome();
                    const Verdict v = out.verdict > 0 ? Verdict::Win : Verdict::Lose;
                    // Events before i have been reported or handed to branches; the ones from i on
                    // share the history that led to this verdict, so they get it without being
                    // simulated.
                    for (std::size_t j = i; j < events.size(); ++j) {
                        if (events[j].kid < 0) Report(events[j].play, v, *out.verdictAt);
                        else ReportBelow(events[j].kid, v, *out.verdictAt);
                    }
                    break;
                }
                if (e.kid < 0) {
                    // The play's time ran out with the level undecided; the 0 is no time of a
                    // verdict.
                    Report(e.play, Verdict::None, 0);
                    continue;
                }
                const Forked f = i + 1 == events.size() ? Forked::Branch : Fork(); // the last branch is this process's own
                if (f == Forked::Branch) {
                    next = e.kid;
                    break;
                }
                if (f == Forked::Failed) Line({{"error", "cannot fork a play"}}); // its plays stay without an outcome
            }
            // No kid was left for this process: it ended on a verdict, or its last event was the
            // end of a play.
            if (next < 0) Exit();
            Append(nodes[static_cast<std::size_t>(next)].move);
            n = next;
        }
    }

    // ---- the look of the level at its start

    struct Box {
        Vec2 min, max;
        // Strict comparisons: boxes that only touch along an edge do not overlap. Inside, in
        // contrast, accepts a shared edge.
        bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
        bool Inside(const Box& o) const { return min.x >= o.min.x && max.x <= o.max.x && min.y >= o.min.y && max.y <= o.max.y; }
        void Add(const Box& o)
        {
            min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y)};
            max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y)};
        }
    };

    // The world box of an interface element and everything shown below it.
    bool ElementBox(SceneObject& o, Canvas& canvas, Box& out)
    {
        // Walks the active elements from o down and returns false, with out untouched, when none
        // of them has a rect. An inactive element hides its whole subtree.
        bool any = false;
        auto visit = [&](auto& self, SceneObject& x) -> void {
            if (!x.activeInHierarchy()) return;
            if (auto* rt = x.GetComponent<RectTransform>()) {
                const Vec3 a = x.node().TransformPoint({rt->rect().min.x, rt->rect().min.y, 0});
                const Vec3 b = x.node().TransformPoint({rt->rect().max.x, rt->rect().max.y, 0});
                auto toWorld = [&](Vec3 p) { return scene->System<InputSystem>().ScreenToWorld(canvas.WorldToScreenTopLeft({p.x, p.y})); };
                const Vec2 wa = toWorld(a), wb = toWorld(b);
                // The corners are sorted again because the way through screen coordinates can swap
                // them: a screen position counted from the top has y running against the world's.
                const Box box{{std::min(wa.x, wb.x), std::min(wa.y, wb.y)}, {std::max(wa.x, wb.x), std::max(wa.y, wb.y)}};
                if (any) out.Add(box);
                else out = box;
                any = true;
            }
            for (Node* k : x.node().Children()) self(self, k->object());
        };
        visit(visit, o);
        return any;
    }

    /// How far a tower level's camera will move from where it is now: up to its chest, never below 0.
    static float TowerTravel(LevelMap* map)
    {
        auto* tower = dynamic_cast<TowerMode*>(map);
        if (!tower || !tower->followChest || !tower->cam) return 0;
        // A chest at 12 with the camera at 3 gives a travel of 9; a chest at -5 counts as 0. A
        // level that is no tower, or lacks a chest or camera, gives 0.
        const float target = std::max(0.0f, tower->followChest->node().Position().y);
        return target - tower->cam->LocalPosition().y;
    }

    /// Lays the game out for a screen of `size`: the cameras fitted to it, the interface on it.
    void UseScreen(PixelSize size, Canvas& canvas)
    {
        ScreenLayout::Of(*scene).SetSize(size);
        if (CameraShake::Instance) CameraShake::Instance->FitToScreen();
        canvas.Layout();
    }

    using Named = std::vector<std::pair<std::string, Box>>;

    // The interface's areas a level must keep clear of: the top band (everything of the
    // interface above its bottom bar) and each button of the bottom bar.
    Named HudAreas(GameUI& ui, Canvas& canvas)
    {
        Named hud;
        Box top{};
        bool anyTop = false;
        // The parts outside the bottom bar grow into one box, so gaps between them count as
        // covered. The bar's buttons stay apart, which leaves the space between them free for the
        // level.
        for (Node* k : ui.node().Children()) {
            SceneObject& o = k->object();
            if (!o.activeInHierarchy()) continue;
            if (o.name == "BottomBar") {
                for (Node* b : k->Children()) {
                    Box box{};
                    if (b->object().GetComponent<Button>() && ElementBox(b->object(), canvas, box)) {
                        std::string label = b->object().name;
                        // "RestartButton" becomes "RESTART".
                        if (const auto p = label.find("Button"); p != std::string::npos) label = label.substr(0, p);
                        for (char& ch : label) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                        hud.emplace_back(label, box);
                    }
                }
                continue;
            }
            Box box{};
            if (ElementBox(o, canvas, box)) {
                if (anyTop) top.Add(box);
                else top = box;
                anyTop = true;
            }
        }
        if (anyTop) hud.emplace_back("the top band", top);
        return hud;
    }

    // The level at its start must read at every shape of screen the game is shown on: nothing to
    // see or touch under the interface, nothing out of view. The game is laid out for each shape in
    // turn (the cameras and the interface only: the play itself is not touched) and put back on the
    // reference screen afterwards.
    void MeasureLook()
    {
        GameUI* ui = GameUI::Instance;
        Canvas* canvas = nullptr;
        // Takes the nearest canvas, on the interface's own node or above it.
        for (Node* p = ui ? &ui->node() : nullptr; p && !canvas; p = p->Parent()) canvas = p->object().GetComponent<Canvas>();
        if (!ui || !canvas) {
            Line({{"error", "the interface (GameUI on a canvas) is not in the game scene"}});
            return;
        }

        // What the player must see or touch: everything of the level's live group, and the liquids.
        std::map<std::string, std::vector<Box>> things;
        LevelMap* map = GameController::Instance->levelManager ? GameController::Instance->levelManager->selectedLevelMap.Get() : nullptr;
        SceneObject* dynamic = map ? map->dynamicContent.Get() : nullptr;
        auto boxOf = [](Collider2D* c, Box& box) { return c->isActiveAndEnabled() && c->WorldBounds(box.min, box.max); };
        if (dynamic) {
            for (Node* k : dynamic->node().Children()) {
                if (!k->object().activeInHierarchy()) continue;
                for (Collider2D* c : k->object().GetComponentsInChildren<Collider2D>()) {
                    Box box{};
                    // Layer 4 is left to the loop below, which collects liquids from the whole
                    // scene; taken here as well they would be reported twice.
                    if (c->object().layer == 4 || !boxOf(c, box)) continue;
                    // Objects of the same name share one entry, so a finding names them together.
                    things["'" + k->object().name + "'"].push_back(box);
                }
            }
        }
        for (Node* root : scene->Roots()) {
            for (Collider2D* c : root->object().GetComponentsInChildren<Collider2D>()) {
                Box box{};
                if (c->object().layer != 4 || !boxOf(c, box)) continue;
                std::string n = c->object().name;
                for (char& ch : n) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                // A liquid whose name holds neither word is reported as water.
                const bool lava = n.find("lava") != std::string::npos || n.find("magma") != std::string::npos;
                things[lava ? "lava" : "water"].push_back(box);
            }
        }
        // The tower's camera travels from where it is to the chest's height (never below 0) and the
        // interface travels with it: what must be seen has to show somewhere on that way.
        const float travel = TowerTravel(map);
        auto shifted = [travel](Box x) {
            x.min.y += travel;
            x.max.y += travel;
            return x;
        };
        auto rounded = [](const Box& x) {
            auto r = [](float v) { return std::round(static_cast<double>(v) * 100) / 100; };
            return nlohmann::json::array({r(x.min.x), r(x.min.y), r(x.max.x), r(x.max.y)});
        };

        // Each finding with the shapes it shows at, in the order found.
        std::vector<std::pair<std::string, std::vector<std::string>>> hiddenAt, outsideAt;
        // Adds the shape to a finding already listed, or starts a new one at the end, which keeps
        // the order found.
        auto note = [](auto& list, const std::string& what, const char* shape) {
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == what; });
            if (it == list.end()) list.push_back({what, {shape}});
            else it->second.push_back(shape);
        };
        // The cameras' sizes are put back exactly as they were: the plays go on from here.
        const PixelSize before = ScreenLayout::Of(*scene).Size();
        std::vector<std::pair<Camera*, float>> sizes;
        float restSize = 0;
        if (CameraShake* rig = CameraShake::Instance) {
            restSize = rig->defaultSize;
            for (const Ref<Camera>& c : rig->cameras)
                if (c) sizes.emplace_back(c.Get(), c->orthographicSize);
        }
        nlohmann::json areas = nlohmann::json::object(), shapes = nlohmann::json::object();
        for (const ScreenShape& shape : SCREEN_SHAPES) {
            UseScreen(shape.size, *canvas);
            const Named hud = HudAreas(*ui, *canvas);
            InputSystem& input = scene->System<InputSystem>();
            const Vec2 a = input.ScreenToWorld({0, 0});
            const Vec2 b = input.ScreenToWorld({static_cast<float>(shape.size.width), static_cast<float>(shape.size.height)});
            const Box view{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
            // What the camera shows at either end of its way, as one box; without travel it is
            // simply the view.
            Box seen = view;
            seen.Add(shifted(view));
            for (auto& [what, boxes] : things) {
                for (auto& [hudName, hb] : hud) {
                    const Box later = shifted(hb);
                    // A box counts as hidden only if the area covers it at both ends of the way.
                    // With a travel of 9, a box at height 4 to 5 under a band at 4 to 6 is free
                    // later, when the band is at 13 to 15. One such box is enough for a finding.
                    if (std::any_of(boxes.begin(), boxes.end(), [&](const Box& x) { return x.Overlaps(hb) && x.Overlaps(later); }))
                        note(hiddenAt, what + " under " + hudName, shape.name);
                }
                if (!std::all_of(boxes.begin(), boxes.end(), [&](const Box& x) { return x.Inside(seen); })) note(outsideAt, what, shape.name);
            }
            nlohmann::json here = nlohmann::json::object();
            for (auto& [name, box] : hud) here[name] = rounded(box);
            here["view"] = rounded(view);
            // The first shape's areas also stand at the top level of the result; those of each
            // shape follow under "shapes".
            if (&shape == &SCREEN_SHAPES[0]) areas = here;
            shapes[shape.name] = here;
        }
        UseScreen(before, *canvas);
        // Written after UseScreen, whose fitting of the cameras would otherwise replace the saved
        // sizes.
        for (auto& [cam, size] : sizes) cam->orthographicSize = size;
        if (CameraShake::Instance) CameraShake::Instance->defaultSize = restSize;

        // A finding at every shape is told plainly; one at some shapes names them.
        auto told = [](const auto& list) {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& [what, at] : list) {
                std::string line = what;
                // Found at shapes A and B only, a line ends in " (at A, B)".
                if (at.size() < std::size(SCREEN_SHAPES)) {
                    line += " (at ";
                    for (std::size_t i = 0; i < at.size(); ++i) line += (i ? ", " : "") + at[i];
                    line += ")";
                }
                out.push_back(line);
            }
            return out;
        };
        areas["shapes"] = shapes;
        Line({{"look", {{"hidden", told(hiddenAt)}, {"outside", told(outsideAt)}, {"areas", areas}}}});
    }
};

// Counts the entries the kernel lists for this process's threads. If the list cannot be opened the
// result is 0, which the caller's test for more than one lets pass.
int CountThreads()
{
    int n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec); !ec && it != std::filesystem::directory_iterator(); ++it) ++n;
    return n;
}

// The child's side of RunPlayTree: reads the plan, builds the trees, starts the scene once and
// splits by seed. Once the scene is being started, it leaves through Runner::Exit rather than by
// returning.
int RunPlays(const Args& args)
{
    Options o(args, {"plan", "tokens", "data-dir"});
    if (!o.Has("plan")) throw UsageError("plays needs --plan FILE");
    std::ifstream in(o.Get("plan"));
    const auto plan = nlohmann::json::parse(in, nullptr, false);
    if (plan.is_discarded() || !plan.is_object()) throw UsageError("--plan: not a plan of plays");
    LevelRun run;
    if (!ParseMode(plan.value("mode", ""), run.mode)) throw UsageError("--plan: no mode");
    run.level = plan.value("level", 1);

    Runner::DieWithParent();
    Runner r;
    if (o.Has("tokens")) {
        const std::string t = o.Get("tokens");
        const auto comma = t.find(',');
        if (comma == std::string::npos) throw UsageError("--tokens wants R,W");
        r.tokenRead = std::atoi(t.substr(0, comma).c_str());
        r.tokenWrite = std::atoi(t.substr(comma + 1).c_str());
    }
    // The plays fork: no sound thread, no record file shared between processes, no log file.
    AudioDevice::KeepClosed();
    Log::SetConsoleLevel(LogLevel::Warning);
    PrefStore::SetMain(std::make_unique<PrefStore>(":memory:"));

    // One tree of moves per seed.
    std::map<long, int> roots;
    // Plays with equal beginnings share nodes: "a at 1; b at 2" and "a at 1; c at 3" have one node
    // for a, with two kids. A play that is the beginning of another ends at an inner node.
    for (const auto& p : plan.value("plays", nlohmann::json::array())) {
        const long seed = p.value("seed", 1L);
        if (!roots.count(seed)) {
            roots[seed] = static_cast<int>(r.nodes.size());
            r.nodes.emplace_back();
        }
        int n = roots[seed];
        for (const auto& m : p.value("moves", nlohmann::json::array())) {
            const PlannedMove move{m.at(0).get<std::string>(), m.at(1).get<double>()};
            int found = -1;
            for (int k : r.nodes[static_cast<std::size_t>(n)].kids)
                if (r.nodes[static_cast<std::size_t>(k)].move == move) found = k;
            if (found < 0) {
                // The index is taken before the push, when the size is the new node's place.
                found = static_cast<int>(r.nodes.size());
                r.nodes.push_back({move, {}, {}});
                r.nodes[static_cast<std::size_t>(n)].kids.push_back(found);
            }
            n = found;
        }
        r.nodes[static_cast<std::size_t>(n)].ends.emplace_back(p.value("seconds", 30.0), p.value("id", 0));
    }
    if (roots.empty()) return 0;

    r.cpu0 = Runner::Cpu();
    // Starting the scene is work too, so it already needs a token.
    r.Acquire();
    Scene scene;
    r.scene = &scene;
    std::string error;
    if (!StartGameScene(scene, error)) {
        Runner::Line({{"error", error}});
        r.Exit();
    }
    // A fork copies only the calling thread: a branch would lack the others, and a lock one of
    // them held would stay locked for good.
    if (const int threads = CountThreads(); threads > 1) {
        Runner::Line({{"error", "the play process runs " + std::to_string(threads) + " threads and cannot share plays"}});
        r.Exit();
    }
    // Every seed but the last in a branch of its own; the first seed measures the look.
    auto it = roots.begin();
    // The scene is started before this split, so its cost is paid once. With seeds 1, 2 and 3 the
    // process forks for 1 and 2 and plays 3 itself; a branch leaves the loop with the iterator on
    // its own seed.
    for (; std::next(it) != roots.end(); ++it) {
        const Runner::Forked f = r.Fork();
        if (f == Runner::Forked::Branch) break;
        if (f == Runner::Forked::Failed) Runner::Line({{"error", "cannot fork a play"}});
    }
    run.seed = it->first;
    if (!StartLevel(scene, run)) {
        Runner::Line({{"error", "the level was never set up"}});
        r.Exit();
    }
    r.script = std::make_shared<InputScript>(InputScript::Parse(""));
    // The input system plays the script that Append keeps adding to; scriptStart is read with no
    // frame in between, so both count from the same moment.
    scene.System<InputSystem>().Play(r.script);
    r.scriptStart = scene.clock().unscaledTime;
    r.RunFrom(it->second, it == roots.begin());
}

} // namespace

QM_COMMAND(plays, "plays --plan FILE [--tokens R,W]", "plays the plays of one level that verify planned, sharing their common parts (used by verify)",
           RunPlays)

} // namespace qm::app
