/*
 * Turns option text into picture sizes, safe insets and scene templates, throwing a UsageError
 * that quotes the bad text.
 */
#include "app/SceneArgs.h"

#include <cstdlib>
#include <filesystem>

#include "app/Command.h"
#include "engine/scene/Resources.h"

namespace qm::app {

PixelSize ParseSize(const std::string& text, const std::string& option)
{
    const auto x = text.find('x');
    // The five-character cap keeps atoi from overflowing, and the digit test refuses signs, blanks
    // and a second 'x', as in "640x480x2".
    auto whole = [](const std::string& s, int& out) {
        if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::atoi(s.c_str());
        return out >= 16 && out <= 8192;
    };
    PixelSize s;
    // Without the npos test, "800" would pass as 800x800: npos + 1 wraps to 0, so both substr
    // calls return the whole text.
    if (x == std::string::npos || !whole(text.substr(0, x), s.width) || !whole(text.substr(x + 1), s.height))
        throw UsageError("option " + option + " wants WIDTHxHEIGHT in pixels (16 to 8192), not '" + text + "'");
    return s;
}

SafeInsets ParseSafeArea(const std::string& text, const std::string& option)
{
    SafeInsets in;
    if (!ParseSafeInsets(text, in))
        throw UsageError("option " + option + " wants TOP,BOTTOM or TOP,BOTTOM,LEFT,RIGHT in pixels (0 to 10000), not '" + text + "'");
    return in;
}

std::shared_ptr<const Template> LoadSceneTemplate(const std::string& path)
{
    // A bare ".json" has no name before the suffix and counts as an asset path.
    const bool isFile = path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0;
    if (isFile) {
        std::error_code ec;
        // With ec, a failed file query returns false instead of throwing, and so ends in this
        // UsageError too.
        if (!std::filesystem::is_regular_file(path, ec)) throw UsageError("no template file '" + path + "'");
        return Template::FromFile(path);
    }
    // The suffix is added for the lookup only; LoadTemplate gets the path without it.
    if (!Resources::Find(path + ".json")) throw UsageError("no template '" + path + "' under the asset folders");
    return Resources::LoadTemplate(path);
}

} // namespace qm::app
