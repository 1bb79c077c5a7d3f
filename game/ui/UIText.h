#pragma once
// Helpers for the texts of the panels: localized look-ups into a label (which
// then takes the language's font), format texts with {0}, {1}..., and the
// three-digit level numbers the panels show.
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/core/GameMode.h"

namespace qm {
class UILabel;
}

namespace UIText {
/// The current language's text of `key` (`def`, by default empty, when the vocabulary lacks it); with
/// a label, the label also takes the language's default font.
std::string Localized(qm::UILabel* label, std::string_view key, std::string_view def = {});
/// Writes the text of `key` into `label` (nothing when there is no label).
void SetLocalized(qm::UILabel* label, std::string_view key, std::string_view def = {});
/// `format` with every "{i}" replaced by the i-th argument.
std::string Format(std::string format, std::initializer_list<std::string> args);
/// 7 → "007", 42 → "042", 120 → "120".
std::string Padded(int level);
/// The localized level word, a blank and the level ("LEVEL 007").
std::string LevelLine(qm::UILabel* label, int level, bool padded);
/// Gives `label` the current language's default font (texts the code builds itself).
void UseDefaultFont(qm::UILabel* label);
/// "hh:mm:ss" of a span in seconds (hours beyond a day are not shown; negative spans read 00:00:00).
std::string Clock(long long seconds);
/// "0" + n below 10, else n.
std::string TwoDigits(long long n);
} // namespace UIText
