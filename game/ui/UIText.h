#pragma once
// Small helpers for panels that fill their labels: the text of a vocabulary key
// (the label takes the language's font), the language's font for texts the code
// builds itself, and "{0}"-style formats.
#include <initializer_list>
#include <string>
#include <string_view>

namespace qm {
class UILabel;
}

namespace UIText {

/// The text of `key` in the current language (`def` when missing); `label`, when given, takes the font.
std::string Localized(qm::UILabel* label, std::string_view key, std::string_view def = {});
/// Writes the text of `key` into `label` (nothing when there is no label).
void SetLocalized(qm::UILabel* label, std::string_view key, std::string_view def = {});
/// Gives `label` the current language's default font.
void UseDefaultFont(qm::UILabel* label);
/// `format` with "{0}", "{1}"... replaced by the arguments in order; unknown indices stay as written.
std::string Format(std::string_view format, std::initializer_list<std::string> args);
/// A number with a "0" in front below 10 ("03", "10").
std::string TwoDigits(int n);

} // namespace UIText
