#pragma once
// FontAsset: a font the labels can be drawn with: a name, the font file and the
// face inside it (collections such as .ttc files hold several faces).
#include <string>

struct FontAsset {
    std::string Name;
    /// Absolute, or relative to the asset roots; resolved to a full path when the font manager loads.
    std::string File;
    int Face = 0;
};
