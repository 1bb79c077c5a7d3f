/*
 * Reads timed pointer actions from text and plays them into an InputSystem. Parse cuts the text
 * into statements, checks them and sorts them by time. Pump moves the running swipes, then
 * delivers what is due from two time-ordered lists: actions_, walked by next_, and pending_, which
 * holds follow-ups made while playing, such as the release of a tap or the actions of a shorthand.
 * Bad text makes Parse throw InputScriptError; the same error from a shorthand is logged by Pump,
 * and the script plays on.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace qm {
namespace {

std::map<std::string, InputScript::ShorthandFn, std::less<>>& Shorthands()
{
    // Built on first use, so shorthands can be registered from static initialisers in other files.
    static std::map<std::string, InputScript::ShorthandFn, std::less<>> m;
    return m;
}

// One statement as words, with `at` as the next unread one. The readers take words from left to
// right and throw with the whole statement in the message, so the order in which Parse calls them
// is the grammar.
struct Statement {
    std::string text;
    std::vector<std::string> words;
    std::size_t at = 0;

    [[noreturn]] void Fail(const std::string& why) const { throw InputScriptError("input '" + text + "': " + why); }
    bool More() const { return at < words.size(); }
    std::string Word(const char* what)
    {
        if (!More()) Fail(std::string("expected ") + what);
        return words[at++];
    }
    void Expect(const char* w)
    {
        if (!More() || words[at] != w) Fail(std::string("expected '") + w + "'");
        ++at;
    }
    float Number(const char* what)
    {
        const std::string w = Word(what);
        float v = 0;
        auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        // The whole word must be used up, so "1.5s" is refused; inf and nan, which from_chars
        // accepts, are refused too.
        if (ec != std::errc() || p != w.data() + w.size() || !std::isfinite(v)) {
            Fail(std::string("expected ") + what + ", found '" + w + "'");
        }
        return v;
    }
    Vec2 Point()
    {
        const std::string w = Word("a point X,Y");
        const auto comma = w.find(',');
        float x = 0, y = 0;
        bool ok = comma != std::string::npos;
        if (ok) {
            auto [px, ex] = std::from_chars(w.data(), w.data() + comma, x);
            auto [py, ey] = std::from_chars(w.data() + comma + 1, w.data() + w.size(), y);
            // Both halves must be read to their ends: "3,4" passes, "3," and "3,4,5" do not.
            ok = ex == std::errc() && ey == std::errc() && px == w.data() + comma && py == w.data() + w.size() && std::isfinite(x) &&
                 std::isfinite(y);
        }
        if (!ok) Fail("expected a point X,Y, found '" + w + "'");
        return {x, y};
    }
    // Has to be the last reader called, since it refuses words that are left over.
    float At()
    {
        Expect("at");
        const float t = Number("a time in seconds");
        if (t < 0) Fail("times are 0 or more");
        if (More()) Fail("unexpected '" + words[at] + "'");
        return t;
    }
};

Statement Split(std::string s)
{
    Statement st;
    st.text = s;
    // "1, 2" reads as "1,2".
    for (std::size_t p; (p = s.find(", ")) != std::string::npos;) s.erase(p + 1, 1);
    // Together the two loops turn "1 , 2" into the single word "1,2", which Point needs.
    for (std::size_t p; (p = s.find(" ,")) != std::string::npos;) s.erase(p, 1);
    std::istringstream in(s);
    for (std::string w; in >> w;) st.words.push_back(w);
    return st;
}

} // namespace

// Registering a word again replaces its function. Parse looks words up here, so a shorthand must
// be registered before a script that uses it is parsed.
void InputScript::RegisterShorthand(const std::string& word, ShorthandFn fn) { Shorthands()[word] = std::move(fn); }
bool InputScript::HasShorthand(std::string_view word) { return Shorthands().count(word) > 0; }

InputScript InputScript::Parse(std::string_view text)
{
    InputScript script;
    std::string all(text);
    // Line breaks and semicolons both end a statement.
    std::replace(all.begin(), all.end(), '\n', ';');
    std::istringstream parts(all);
    for (std::string part; std::getline(parts, part, ';');) {
        Statement st = Split(part);
        if (st.words.empty()) continue;
        InputAction a;
        const std::string verb = st.Word("an action");
        if (verb == "press" || verb == "move" || verb == "tap") {
            a.kind = verb == "press" ? InputAction::Press : verb == "move" ? InputAction::Move : InputAction::Tap;
            a.from = a.to = st.Point();
        } else if (verb == "release") {
            a.kind = InputAction::ReleaseHere;
            // The next word decides: "release at 2" lets go where the pointer is, "release 10,20
            // at 2" moves there first.
            if (st.More() && st.words[st.at] != "at") {
                a.kind = InputAction::Release;
                a.from = a.to = st.Point();
            }
        } else if (verb == "swipe") {
            a.kind = InputAction::Swipe;
            st.Expect("from");
            a.from = st.Point();
            st.Expect("to");
            a.to = st.Point();
            st.Expect("over");
            a.duration = st.Number("a duration in seconds");
            // Pump divides by the duration, so zero must not get through.
            if (a.duration <= 0) st.Fail("a swipe takes some time");
        } else if (verb == "back") {
            a.kind = InputAction::Back;
        } else if (HasShorthand(verb)) {
            a.kind = InputAction::Shorthand;
            a.name = verb;
            while (st.More() && st.words[st.at] != "at") a.args.push_back(st.words[st.at++]);
        } else {
            st.Fail("unknown action '" + verb + "'");
        }
        a.time = st.At();
        script.actions_.push_back(std::move(a));
    }
    // Stable, so statements with the same time play in the order they were written.
    std::stable_sort(script.actions_.begin(), script.actions_.end(), [](auto& x, auto& y) { return x.time < y.time; });
    return script;
}

void InputScript::Append(InputAction a)
{
    // Searches from next_ on, so an action whose time has passed is placed to play next, not among
    // those already played. On equal times it goes behind the ones that are there.
    auto it = std::upper_bound(actions_.begin() + static_cast<long>(next_), actions_.end(), a.time,
                               [](float t, const InputAction& x) { return t < x.time; });
    actions_.insert(it, std::move(a));
}

void InputScript::Rewind()
{
    // The actions stay, including those added by Append, so the script can play again from the
    // start.
    next_ = 0;
    swipes_.clear();
    pending_.clear();
}

// Counts swipes under way and follow-ups too: after a last tap the script is not finished until
// its release has been sent.
bool InputScript::Finished() const { return next_ >= actions_.size() && swipes_.empty() && pending_.empty(); }

void InputScript::Insert(InputAction a)
{
    auto it = std::upper_bound(pending_.begin(), pending_.end(), a.time, [](float t, const InputAction& x) { return t < x.time; });
    pending_.insert(it, std::move(a));
}

void InputScript::Pump(InputSystem& input, Scene& scene, float elapsed)
{
    // Makes up for rounding in the elapsed time: an action due at 0.5 still plays when elapsed is
    // 0.49995, not a frame later.
    constexpr float EPS = 1e-4f;
    // Swipes under way move first, so that a press due this frame lands after them.
    for (auto it = swipes_.begin(); it != swipes_.end();) {
        // The share of the swipe that is done: begun at 2.0 with a duration of 0.5, it is 0.4 at
        // 2.2.
        const float u = (elapsed - it->start) / it->duration;
        if (u >= 1.0f - EPS) {
            // The end point itself is sent before the release, so a long frame neither overshoots
            // nor stops short.
            input.PointerMove(input.WorldToScreen(it->to));
            input.PointerUp(input.WorldToScreen(it->to));
            it = swipes_.erase(it);
        } else {
            input.PointerMove(input.WorldToScreen(Lerp(it->from, it->to, u)));
            ++it;
        }
    }
    auto due = [&](const InputAction& a) { return a.time <= elapsed + EPS; };
    for (;;) {
        InputAction a;
        // On equal times the follow-up goes first, so a tap is released before a press written for
        // the same moment.
        const bool fromPending = !pending_.empty() && due(pending_.front()) &&
                                 (next_ >= actions_.size() || pending_.front().time <= actions_[next_].time);
        if (fromPending) {
            // Taken as a copy, because the erase, and Insert further down, move the elements of
            // pending_.
            a = pending_.front();
            pending_.erase(pending_.begin());
        } else if (next_ < actions_.size() && due(actions_[next_])) {
            a = actions_[next_++];
        } else {
            break;
        }
        const Vec2 at = input.WorldToScreen(a.from);
        switch (a.kind) {
        case InputAction::Press: input.PointerMove(at); input.PointerDown(at); break;
        case InputAction::Move: input.PointerMove(at); break;
        case InputAction::Release: input.PointerMove(at); input.PointerUp(at); break;
        case InputAction::ReleaseHere: input.PointerUp(input.Pointer().screen); break;
        case InputAction::Tap: {
            input.PointerMove(at);
            input.PointerDown(at);
            InputAction up = a;
            up.kind = InputAction::Release;
            // Counted from the planned time of the tap, not from the frame that delivered it.
            up.time = a.time + TAP_SECONDS;
            Insert(std::move(up));
            break;
        }
        case InputAction::Swipe:
            input.PointerMove(at);
            input.PointerDown(at);
            swipes_.push_back({a.from, a.to, elapsed, a.duration}); // timed from the press, as a hand would
            break;
        case InputAction::Back: input.BackKey(); break;
        case InputAction::Shorthand: {
            auto it = Shorthands().find(a.name);
            try {
                for (InputAction x : it->second(scene, a.args)) {
                    // Times from a shorthand count from its own start: 0.2 in a shorthand at 3
                    // plays at 3.2. An action that is already due goes out in this same loop.
                    x.time += a.time;
                    Insert(std::move(x));
                }
            } catch (const InputScriptError& e) {
                Log::Warn("input '", a.name, "' at ", a.time, ": ", e.what());
            }
            break;
        }
        }
    }
}

} // namespace qm
