/*
 * Reads the clip table from JSON and answers lookups by effect, by kill number or by random pick
 * from a family. Load fetches the text and hands the parsed JSON to FromJson, which throws
 * FieldError on an unknown key or a malformed row, so a caller gets a complete library or none.
 * ParseSFX and SFXName share one table of names, used in opposite directions.
 */
#include "game/audio/SoundLibrary.h"

#include <algorithm>
#include <array>

#include "engine/core/Random.h"
#include "engine/scene/Resources.h"

using namespace qm;
using nlohmann::json;

namespace {
// Indexed by the SFX value, so the order must be that of the enum: entry 17 is "pinBlock", as
// SFX::pinBlock is 17. A list that is too short would still compile and leave null pointers at its
// end.
constexpr std::array<const char*, SFX_COUNT> NAMES = {
    "clickSFX", "theme",  "popUpOpen", "popUpClose", "backhome",   "nextLevel",  "openGame",    "restart",
    "endgame",  "endgamefail", "firework", "clap",   "purchase",   "win1",       "win2",        "lose1",
    "lose2",    "pinBlock", "lavaAppear", "dragpin", "menutheme",  "smoke",      "slice",       "drop",
    "bodydropchest", "switchpad", "ice", "trap"};

SoundClip Pick(const std::vector<SoundClip>& family)
{
    // An empty family has no valid index, so it must be caught before the draw.
    if (family.empty()) return {};
    return family[static_cast<std::size_t>(Random::Range(0, static_cast<int>(family.size())))];
}

SoundClip ClipOf(const json& j, const std::string& where)
{
    // Null and an empty text both give an empty clip, so an entry can be left silent on purpose;
    // any type other than text is an error.
    if (j.is_null()) return {};
    if (!j.is_string()) throw FieldError(where + ": expected a sound name (text)");
    const std::string name = j.get<std::string>();
    return name.empty() ? SoundClip() : SoundClip::Load(name);
}

std::vector<SoundClip> FamilyOf(const json& j, const char* key, const std::string& origin)
{
    std::vector<SoundClip> out;
    auto it = j.find(key);
    // A family that is absent or null is simply empty. Inside a list, a null item still takes its
    // place as an empty clip, so the items after it keep their positions.
    if (it == j.end() || it->is_null()) return out;
    if (!it->is_array()) throw FieldError(origin + ": '" + key + "' must be a list of sound names");
    for (std::size_t i = 0; i < it->size(); ++i)
        out.push_back(ClipOf((*it)[i], origin + ": " + key + " item " + std::to_string(i)));
    return out;
}
} // namespace

bool SoundLibrary::ParseSFX(std::string_view text, SFX& out)
{
    // The match is exact, including upper and lower case. When no name matches, `out` keeps the
    // value it had.
    for (int i = 0; i < SFX_COUNT; ++i) {
        if (text == NAMES[static_cast<std::size_t>(i)]) {
            out = static_cast<SFX>(i);
            return true;
        }
    }
    return false;
}

const char* SoundLibrary::SFXName(SFX name)
{
    const int i = static_cast<int>(name);
    // The range check protects the table from a value cast from a number outside 0 to 27.
    return i >= 0 && i < SFX_COUNT ? NAMES[static_cast<std::size_t>(i)] : "";
}

SoundClip SoundLibrary::GetClip(SFX name) const
{
    // The last matching row wins, so a table may override an earlier row further down.
    SoundClip found;
    for (const Sound& s : clips)
        if (s.name == name) found = s.clip;
    return found;
}

SoundClip SoundLibrary::GetKillClip(int id) const
{
    // Clips here are addressed by position, not drawn at random, so reordering killClips in the
    // asset changes which clip an id plays.
    if (id < 0 || id >= static_cast<int>(killClips.size())) return {};
    return killClips[static_cast<std::size_t>(id)];
}

SoundClip SoundLibrary::GetWinClip() const { return Pick(winClips); }
SoundClip SoundLibrary::GetLoseClip() const { return Pick(loseClips); }
SoundClip SoundLibrary::GetCoinClip() const { return Pick(coinClips); }
SoundClip SoundLibrary::GetCoinDestroyClip() const { return Pick(coinDestroyClips); }
SoundClip SoundLibrary::GetWaterClips() const { return Pick(waterClips); }
SoundClip SoundLibrary::GetLavaClip() const { return Pick(lavaClips); }

SoundLibrary SoundLibrary::FromJson(const json& j, const std::string& origin)
{
    if (!j.is_object()) throw FieldError(origin + ": a sound library is a JSON object");
    static const char* KNOWN[] = {"comment", "clips", "coinClips", "coinDestroyClips", "killClips",
                                  "winClips", "loseClips", "waterClips", "lavaClips"};
    // Checked before any entry is read, so that a misspelt family name is reported instead of
    // quietly leaving that family empty. "comment" is accepted but not read.
    for (const auto& item : j.items()) {
        if (std::find_if(std::begin(KNOWN), std::end(KNOWN), [&](const char* k) { return item.key() == k; }) == std::end(KNOWN))
            throw FieldError(origin + ": unknown entry '" + item.key() + "'");
    }
    SoundLibrary lib;
    if (auto it = j.find("clips"); it != j.end()) {
        if (!it->is_array()) throw FieldError(origin + ": 'clips' must be a list of {\"name\", \"clip\"} rows");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& row = (*it)[i];
            const std::string where = origin + ": clips item " + std::to_string(i);
            if (!row.is_object()) throw FieldError(where + ": expected {\"name\": effect, \"clip\": sound}");
            Sound s;
            // A row without a name gives null here and so ends in the error of the last branch.
            const json name = row.value("name", json());
            if (name.is_string()) {
                if (!ParseSFX(name.get<std::string>(), s.name))
                    throw FieldError(where + ": '" + name.get<std::string>() + "' is no sound effect name");
            } else if (name.is_number_integer() && name.get<int>() >= 0 && name.get<int>() < SFX_COUNT) {
                s.name = static_cast<SFX>(name.get<int>());
            } else {
                throw FieldError(where + ": 'name' must be an effect name or a number from 0 to " + std::to_string(SFX_COUNT - 1));
            }
            // A row without a clip is kept with an empty one; as the last row of its name it
            // silences the effect.
            s.clip = ClipOf(row.value("clip", json()), where);
            lib.clips.push_back(std::move(s));
        }
    }
    lib.coinClips = FamilyOf(j, "coinClips", origin);
    lib.coinDestroyClips = FamilyOf(j, "coinDestroyClips", origin);
    lib.killClips = FamilyOf(j, "killClips", origin);
    lib.winClips = FamilyOf(j, "winClips", origin);
    lib.loseClips = FamilyOf(j, "loseClips", origin);
    lib.waterClips = FamilyOf(j, "waterClips", origin);
    lib.lavaClips = FamilyOf(j, "lavaClips", origin);
    return lib;
}

SoundLibrary SoundLibrary::Load(const std::string& path)
{
    const std::string file = path + ".json";
    const auto text = Resources::ReadText(file);
    if (!text) throw FieldError("sound library '" + file + "' not found under the asset roots");
    // The last two arguments turn exceptions off and allow comments in the file. A syntax error
    // then comes back as a discarded value, which is turned into a FieldError that names the file.
    json j = json::parse(*text, nullptr, false, true);
    if (j.is_discarded()) throw FieldError("sound library '" + file + "' is not valid JSON");
    SoundLibrary lib = FromJson(j, file);
    // Kept without ".json", because the field codec saves this path and later passes it to Load,
    // which adds the ending again.
    lib.path_ = path;
    return lib;
}
