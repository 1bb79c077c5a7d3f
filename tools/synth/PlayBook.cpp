/*
 * Keeps one table with a row per clip and answers two questions about it: which row belongs to a
 * path, and how loud that row should read when played. The table is built on the first call and
 * never changes afterwards, so lookups can hand out pointers straight into it. The loudness target
 * is not stored in the rows; it is worked out from a row's kind and, for music alone, its scene.
 */
#include "PlayBook.h"

#include <cmath>

namespace synth {

// Returns string literals, so the caller has nothing to free.
const char* KindName(Kind k)
{
    switch (k) {
    case Kind::Interface: return "interface";
    case Kind::Impact: return "impact";
    case Kind::Liquid: return "liquid";
    case Kind::Jingle: return "jingle";
    case Kind::Quiet: return "quiet";
    case Kind::Music: return "music";
    }
    return "?";
}

const std::vector<Use>& PlayBook()
{
    // The lambda runs once, on the first call. Rows must not be added or moved later, because
    // FindUse returns their addresses.
    static const std::vector<Use> book = [] {
        std::vector<Use> b;
        // Sets `loop` to false, which is why looping clips are pushed directly with every field
        // spelled out in the order Use declares them.
        auto add = [&b](std::string path, Kind k, std::vector<float> v, std::string scene, std::string family = "", bool played = true) {
            b.push_back({std::move(path), k, std::move(v), std::move(scene), false, played, std::move(family)});
        };
        // Numbers from 1 and repeats the name as folder and file: "kill" with 3 gives kill/kill_1,
        // kill/kill_2 and kill/kill_3, all in family "kill".
        auto family = [&](const std::string& f, int n, Kind k, std::vector<float> v, const std::string& scene, bool played = true) {
            for (int i = 1; i <= n; ++i) add(f + "/" + f + "_" + std::to_string(i), k, v, scene, f, played);
        };
        // Interface: settings toggles, every panel shown or hidden, the level opening.
        add("clickSFX", Kind::Interface, {1.0f}, "home");
        add("popUpOpen", Kind::Interface, {0.5f}, "home", "popUp");
        add("popUpClose", Kind::Interface, {0.5f}, "home", "popUp");
        add("openGame", Kind::Interface, {0.6f}, "level");
        add("backhome", Kind::Interface, {1.0f}, "home", "", false);
        add("nextLevel", Kind::Interface, {1.0f}, "result", "", false);
        add("restart", Kind::Interface, {1.0f}, "level", "", false);
        // Impacts: pins, landings, hits.
        add("pinBlock", Kind::Impact, {1.0f}, "level");
        add("dragpin", Kind::Impact, {1.0f}, "level");
        add("drop", Kind::Impact, {1.0f, 0.8f, 0.5f}, "level", "landing");
        // The first volume is the mastering one, here 0.8 and not the largest, so sorting this
        // list would change the clip's level.
        add("bodydropchest", Kind::Impact, {0.8f, 0.5f, 1.0f}, "level", "landing");
        add("slice", Kind::Impact, {1.0f, 0.5f}, "level");
        add("bow", Kind::Impact, {1.0f}, "level");
        add("switchpad", Kind::Impact, {0.7f}, "level");
        add("ice", Kind::Impact, {1.0f}, "level");
        add("trap", Kind::Impact, {0.8f, 0.7f}, "level");
        family("kill", 3, Kind::Impact, {0.5f}, "level"); // the hero hit (and poisoned)
        family("goblin", 3, Kind::Impact, {1.0f}, "level");
        family("spider", 2, Kind::Impact, {1.0f}, "level");
        // The family is given apart from the path, so bomb/knock shares the folder without
        // counting as a variant of the explosions.
        add("bomb/explode_1", Kind::Impact, {0.7f}, "level", "explode");
        add("bomb/explode_2", Kind::Impact, {0.7f}, "level", "explode");
        add("bomb/knock", Kind::Impact, {0.8f}, "level");
        add("crashwall/crashwall_1", Kind::Impact, {1.0f}, "level", "crashwall");
        add("crashwall/crashwall_2", Kind::Impact, {1.0f}, "level", "crashwall");
        add("wood/break_1", Kind::Impact, {1.0f}, "level", "woodbreak");
        add("wood/break_2", Kind::Impact, {1.0f}, "level", "woodbreak");
        add("wood/knock_1", Kind::Impact, {1.0f}, "level", "woodknock");
        add("wood/knock_2", Kind::Impact, {1.0f}, "level", "woodknock");
        // The dragon's breath, on its own source at full volume: it catches, roars on, dies down.
        add("dragon/flame_start", Kind::Impact, {1.0f}, "level");
        add("dragon/flame_off", Kind::Impact, {1.0f}, "level");
        // Liquids: droplets by the dozen, lava, the hiss where lava meets water.
        family("water", 4, Kind::Liquid, {0.45f}, "level");
        family("lava", 3, Kind::Liquid, {0.6f}, "level");
        add("lavaAppear", Kind::Liquid, {1.0f}, "level");
        add("smoke", Kind::Liquid, {0.5f, 0.3f}, "level");
        b.push_back({"lava/lava_loop", Kind::Liquid, {0.5f}, "level", true, true, ""});
        b.push_back({"dragon/flame_loop", Kind::Liquid, {1.0f}, "level", true, true, ""});
        // Jingles: results, applause, fireworks, coins.
        family("win", 3, Kind::Jingle, {0.8f}, "result");
        family("lose", 3, Kind::Jingle, {0.8f}, "result");
        add("clap", Kind::Jingle, {1.0f, 0.7f}, "result");
        add("firework", Kind::Jingle, {1.0f, 0.5f}, "result");
        family("coin", 3, Kind::Jingle, {0.85f}, "result");
        add("endgame", Kind::Jingle, {1.0f}, "result");
        add("endgamefail", Kind::Jingle, {1.0f}, "result", "", false);
        add("purchase", Kind::Jingle, {1.0f}, "home", "", false);
        add("win1", Kind::Jingle, {1.0f}, "result", "cheer"); // the hero's cheer on reaching the goal
        add("win2", Kind::Jingle, {1.0f}, "result", "cheer");
        add("lose1", Kind::Jingle, {1.0f}, "result", "", false);
        add("lose2", Kind::Jingle, {1.0f}, "result", "", false);
        // Meant to sit low: a coin destroyed during play.
        family("coin_destroyed", 2, Kind::Quiet, {0.05f}, "level");
        // Music.
        b.push_back({"menutheme", Kind::Music, {1.0f}, "home", true, true, ""});
        b.push_back({"theme", Kind::Music, {0.6f}, "level", true, true, ""});
        return b;
    }();
    return book;
}

// Linear search for an exact match: "kill/kill_1" is found, "kill" alone is not. With duplicate
// paths the earlier row would win.
const Use* FindUse(const std::string& path)
{
    for (const Use& u : PlayBook())
        if (u.path == path) return &u;
    return nullptr;
}

// The level is meant after the play volume is applied. With volume as a linear gain, a water
// droplet at 0.45 loses about 6.9 dB, so its file must read near -18.1 LUFS to land on -25.
float TargetLufs(const Use& u)
{
    switch (u.kind) {
    case Kind::Interface: return -20.0f;
    case Kind::Impact: return -19.0f;
    case Kind::Liquid: return -25.0f; // heard by the dozen: a stream of droplets reads several LU over one
    case Kind::Jingle: return -17.0f;
    case Kind::Quiet: return -26.0f; // as loud as its file allows: at 0.05 it cannot reach more
    // At -31 the level music lies 6 LU under the liquids, the quietest effects there apart from
    // the Quiet kind, which keeps MUSIC_UNDER_LU of 5.
    case Kind::Music: return u.scene == "home" ? -27.0f : -31.0f;
    }
    // Reached only by a value outside the enumerators.
    return -20.0f;
}

} // namespace synth
