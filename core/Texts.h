// The texts every window shows: the interface language, a text in both languages, and the one
// shape of a window's text table (its controls' captions, its own caption, its message boxes'
// texts), with the one function that sets a window's captions from it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ui {
class Control;
class Form;
}  // namespace ui

namespace core {

// The interface language, with the values the main window's Lang has always held. None until the
// start applies the stored language.
enum class Language : std::int16_t { None = 0, French = 1, English = 2 };
inline constexpr Language kFrench = Language::French;
inline constexpr Language kEnglish = Language::English;

// A text in English and in French. A text without a French form is English in both languages (the
// classic design's English-only texts stay so).
struct Bilingual {
    const char* english;
    const char* french = nullptr;
    const char* In(Language lang) const { return lang == Language::French && french != nullptr ? french : english; }
    bool Is(std::string_view text) const { return text == english || (french != nullptr && text == french); }
};

// A row of a window's text table, named by what shows it: a control by its field's name, the
// window's own caption by the window's name, a message box's or a line's text by a name of its
// own that no control has. `start` is the text the design starts a control with where that is not
// the English one (the classic design's own, replaced once a language is applied).
struct TextRow {
    std::string_view name;
    Bilingual text;
    const char* start = nullptr;
    const char* Start() const { return start != nullptr ? start : text.english; }
};

// A window's texts, written once beside its design.
using TextTable = std::span<const TextRow>;

// The row named `name`; nullptr when the table has none.
const TextRow* FindRow(TextTable table, std::string_view name);
// The text of the row named `name` in `lang`; the name itself when the table has no such row.
std::string TextIn(TextTable table, std::string_view name, Language lang);
// The text the design starts `control` with: its row's start, else the control's name.
std::string StartOf(TextTable table, const ui::Control& control);

// Sets what a control shows as its text: a text box's text, any other kind's caption.
void SetText(ui::Control& control, std::string text);
// Sets the captions of `form` in `lang`: its own from the row named as the window, then each
// control that a row names, in the table's order; each on its own, so one that fails stops no
// other. Rows that name no control of the form (a message's text) are left to their users.
void SetCaptions(ui::Form& form, TextTable table, Language lang);
// Every control that a row names starts with the row's start (the window's design).
void DesignCaptions(ui::Form& form, TextTable table);

// `text` with its first `name` (a "{...}" mark) replaced by `value`.
std::string FillIn(std::string text, std::string_view name, const std::string& value);

}  // namespace core
