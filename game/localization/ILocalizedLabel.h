#pragma once
// ILocalizedLabel: a text label that takes the current language's font when the
// localization service fills it (implemented by the interface toolkit's labels).

#include <string>

class ILocalizedLabel {
public:
    virtual ~ILocalizedLabel() = default;
    /// `fontName` is a name known to Localization::GetFont.
    virtual void SetFont(const std::string& fontName) = 0;
};
