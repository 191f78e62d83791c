// The long-text box: measuring, layout, scrolling, the caret and painting.
#include <windows.h>
#include <usp10.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <iterator>

#include "platform/win32/toolkit/FontTables.h"
#include "platform/win32/toolkit/TextViewBox.h"
#include "platform/win32/toolkit/Utf16Positions.h"

namespace win32::textview {

namespace {

// Fonts that hold what text fonts lack (emoji, symbols, the rarer CJK characters), tried before
// the rest of the installed families.
constexpr const wchar_t* kFallbackFaces[] = {L"Segoe UI Emoji", L"Segoe UI Symbol", L"Segoe UI Historic",
                                             L"SimSun-ExtB", L"MingLiU-ExtB", L"Nirmala UI", L"Ebrima"};

// Passed `list` as the address of FallbackFaces' vector. A zero return would end the enumeration
// early. Faces that start with '@' are the sideways variants for vertical text, so they are
// skipped.
int CALLBACK AddFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM list) {
    if ((type & TRUETYPE_FONTTYPE) != 0 && font->lfFaceName[0] != L'@')
        reinterpret_cast<std::vector<std::wstring>*>(list)->emplace_back(font->lfFaceName);
    return 1;
}

// The faces to try, in order, asked of the system once.
const std::vector<std::wstring>& FallbackFaces() {
    // Built on the first call and kept for the life of the process, so a font installed later is
    // not among the faces.
    static const std::vector<std::wstring> faces = [] {
        std::vector<std::wstring> all(std::begin(kFallbackFaces), std::end(kFallbackFaces));
        HDC screen = ::GetDC(nullptr);
        LOGFONTW any{};
        any.lfCharSet = DEFAULT_CHARSET;
        ::EnumFontFamiliesExW(screen, &any, &AddFamily, reinterpret_cast<LPARAM>(&all), 0);
        ::ReleaseDC(nullptr, screen);
        std::vector<std::wstring> once;
        // The system reports a family once for each character set it supports, and the preferred
        // faces come up again among the installed ones. The first occurrence is kept, so the
        // preferred faces stay in front.
        for (std::wstring& face : all)
            if (std::find(once.begin(), once.end(), face) == once.end()) once.push_back(std::move(face));
        return once;
    }();
    return faces;
}

// Code points that draw nothing of their own: joiners, variation selectors, tags.
bool Invisible(char32_t c) {
    // ShapeIn skips these when it looks for glyphs by hand. Otherwise a font with the visible
    // glyph but none for a joiner or a variation selector would be turned down.
    return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0020 && c <= 0xE007F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

// Joins surrogate pairs. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A half without
// its partner passes through as its own value.
std::vector<char32_t> CodePoints(std::u16string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1]))
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        out.push_back(c);
    }
    return out;
}

}  // namespace

// The layout's measuring callback. `x` counts from the start of the line without the margin, since
// a tab's width depends on it: with tab_ at 64, a tab at x = 70 is 58 wide and ends at 128, and
// one at x = 64 takes the full 64.
int TextView::Measure(std::u16string_view character, int x) {
    if (character == u"\t") return tab_ - x % tab_;
    if (character.size() == 1) {
        // Measured on first use and kept until SetFont. The clamp to zero matters because a
        // negative width would read as "not measured yet"; a failed call is stored as 0.
        int& w = widths_[character[0]];
        if (w < 0) {
            INT got = 0;
            ::GetCharWidth32W(measureDc_.get(), character[0], character[0], &got);
            w = std::max(0, got);
        }
        return w;
    }
    return ShapeOf(character).width;
}

// Answers for whatever font is selected in measureDc_ at the time, so ShapeIn selects the font
// first. GetGlyphIndicesW takes single UTF-16 units, so code points from 0x10000 up are looked up
// in the font's own table instead.
WORD TextView::GlyphOf(char32_t c) {
    HDC dc = measureDc_.get();
    if (c < 0x10000) {
        const wchar_t unit = static_cast<wchar_t>(c);
        WORD glyph = 0xFFFF;
        // The flag makes a missing glyph come back as 0xFFFF; without it the font's default glyph
        // would pass for a real one. Callers get 0 for both a missing glyph and a failed call.
        if (::GetGlyphIndicesW(dc, &unit, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) return 0;
        return glyph == 0xFFFF ? 0 : glyph;
    }
    wchar_t face[LF_FACESIZE] = {};
    ::GetTextFaceW(dc, LF_FACESIZE, face);
    // Keyed by face and not by font handle, since the table does not depend on the size. That is
    // why SetFont can leave this map alone. The result for a table that could not be read is
    // stored too, so it is not fetched again for each character.
    auto known = wideGlyphs_.find(face);
    if (known == wideGlyphs_.end()) {
        constexpr DWORD kCmap = 0x70616D63;  // 'cmap', as GetFontData reads a tag
        std::string table;
        const DWORD size = ::GetFontData(dc, kCmap, 0, nullptr, 0);
        if (size != GDI_ERROR && size > 0) {
            table.resize(size);
            if (::GetFontData(dc, kCmap, 0, table.data(), size) != size) table.clear();
        }
        known = wideGlyphs_.emplace(face, ReadWideCmap(table)).first;
    }
    return GlyphIn(known->second, c);
}

// Whether `font` (nullptr: the box's own) has the character's glyphs, and how it then draws.
bool TextView::ShapeIn(HFONT font, std::u16string_view character, Shape& shape) {
    HDC dc = measureDc_.get();
    // With nullptr the current font is selected again, which is the box's own only because SetFont
    // leaves it in measureDc_ and each temporary selection is undone on leaving its scope.
    scoped_select_object keep(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : ::GetCurrentObject(dc, OBJ_FONT));
    const int n = static_cast<int>(character.size());
    std::vector<WORD> mapped(static_cast<std::size_t>(n));
    // A script cache belongs to one font at one size. Starting from null and freeing it at once
    // keeps one font's data from answering for the next.
    SCRIPT_CACHE cache = nullptr;
    const HRESULT hr = ::ScriptGetCMap(dc, &cache, Wide(character.data()), n, 0, mapped.data());
    ::ScriptFreeCache(&cache);
    shape = Shape();
    shape.font = font;
    // Compared with S_OK and not tested with SUCCEEDED: S_FALSE is a success code too, but it
    // means that some of the characters have no glyph in this font.
    if (hr == S_OK) {
        SCRIPT_STRING_ANALYSIS analysis = nullptr;
        if (SUCCEEDED(::ScriptStringAnalyse(dc, Wide(character.data()), n, n * 3 / 2 + 16, -1, SSA_GLYPHS | SSA_FALLBACK | SSA_LINK,
                                            0, nullptr, nullptr, nullptr, nullptr, nullptr, &analysis))) {
            if (const SIZE* size = ::ScriptString_pSize(analysis)) shape.width = size->cx;
            ::ScriptStringFree(&analysis);
            return true;
        }
    }
    // The second way, glyph by glyph without shaping. One visible code point without a glyph rules
    // the font out. The parts stand side by side, and the width is the sum of their advances.
    shape.shaped = false;
    for (char32_t c : CodePoints(character)) {
        if (Invisible(c)) continue;
        WORD glyph = GlyphOf(c);
        if (glyph == 0) return false;
        INT advance = 0;
        ::GetCharWidthI(dc, 0, 1, &glyph, &advance);
        shape.glyphs.push_back(glyph);
        shape.advances.push_back(advance);
        shape.width += advance;
    }
    // A character made only of invisible code points ends with no glyphs and counts as not found.
    return !shape.glyphs.empty();
}

// Tries the box's font, then the fallback fonts already made, then each face in FallbackFaces. The
// answer is kept even when no font has the character, so the long search runs once per character
// until SetFont. The returned reference stays good while other characters are added, as
// unordered_map does not move its elements.
const TextView::Shape& TextView::ShapeOf(std::u16string_view character) {
    const std::u16string key(character);
    const auto known = shapes_.find(key);
    if (known != shapes_.end()) return known->second;
    Shape shape;
    bool found = ShapeIn(nullptr, character, shape);
    for (std::size_t i = 0; !found && i < fallbacks_.size(); ++i) found = ShapeIn(fallbacks_[i].get(), character, shape);
    if (!found) {
        // Fallback fonts copy the box font's height, weight and style and change only the face and
        // the character set, so they sit on the line like their neighbours.
        LOGFONTW base{};
        ::GetObjectW(font_ != nullptr ? static_cast<HGDIOBJ>(font_) : ::GetStockObject(SYSTEM_FONT), sizeof base, &base);
        for (std::size_t i = 0; !found && i < FallbackFaces().size(); ++i) {
            LOGFONTW lf = base;
            std::wcsncpy(lf.lfFaceName, FallbackFaces()[i].c_str(), LF_FACESIZE - 1);
            // wcsncpy writes no terminator when the name fills the space it was given.
            lf.lfFaceName[LF_FACESIZE - 1] = 0;
            lf.lfCharSet = DEFAULT_CHARSET;
            unique_hfont candidate(::CreateFontIndirectW(&lf));
            if (!candidate) continue;
            {
                // A face the system stands in for is not the one asked: it was tried already.
                scoped_select_object keep(measureDc_.get(), candidate.get());
                wchar_t face[LF_FACESIZE] = {};
                ::GetTextFaceW(measureDc_.get(), LF_FACESIZE, face);
                if (::lstrcmpiW(face, lf.lfFaceName) != 0) continue;
            }
            // The selection above has ended by now, so a candidate that fails can be deleted; GDI
            // does not delete a font still selected in a dc. One that succeeds moves to
            // fallbacks_, which owns the handle that Shape::font merely refers to.
            found = ShapeIn(candidate.get(), character, shape);
            if (found) fallbacks_.push_back(std::move(candidate));
        }
    }
    // No font has it: the box's own draws what it has in its place.
    if (!found) ShapeIn(nullptr, character, shape), shape.shaped = true, shape.glyphs.clear();
    // Reached when neither shaping nor glyph lookup gave a width. Measuring it as plain text keeps
    // the character from being squeezed to nothing.
    if (!found && shape.width == 0) {
        SIZE size{};
        ::GetTextExtentPoint32W(measureDc_.get(), Wide(character.data()), static_cast<int>(character.size()), &size);
        shape.width = size.cx;
    }
    return shapes_[key] = std::move(shape);
}

// For a Shape without a font of its own, the caller must already have selected the box's font into
// `dc`, as Paint does. Glyph indices mean something only in the font they were read from.
void TextView::DrawCharacter(HDC dc, std::u16string_view character, int x, int y) {
    const Shape& shape = ShapeOf(character);
    scoped_select_object keep(dc, shape.font != nullptr ? static_cast<HGDIOBJ>(shape.font) : ::GetCurrentObject(dc, OBJ_FONT));
    if (!shape.shaped) {
        ::ExtTextOutW(dc, x, y, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(shape.glyphs.data()),
                      static_cast<UINT>(shape.glyphs.size()), shape.advances.data());
        return;
    }
    const int n = static_cast<int>(character.size());
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    // Same flags and glyph room as in ShapeIn, so what is drawn has the width that was measured.
    // If the analysis fails, the text goes out unshaped.
    if (SUCCEEDED(::ScriptStringAnalyse(dc, Wide(character.data()), n, n * 3 / 2 + 16, -1, SSA_GLYPHS | SSA_FALLBACK | SSA_LINK,
                                        0, nullptr, nullptr, nullptr, nullptr, nullptr, &analysis))) {
        ::ScriptStringOut(analysis, x, y, 0, nullptr, 0, 0, FALSE);
        ::ScriptStringFree(&analysis);
    } else {
        ::ExtTextOutW(dc, x, y, 0, nullptr, Wide(character.data()), static_cast<UINT>(n), nullptr);
    }
}

// nullptr stands for the system font. The handle is only borrowed: it is not deleted here. The
// lines are not broken anew either; FitWidth(true) does that, even when the width has stayed the
// same.
void TextView::SetFont(HFONT font) {
    font_ = font;
    ::SelectObject(measureDc_.get(), font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(measureDc_.get(), &tm);
    // At least 1 for both, because VisibleLines and OffsetAtPoint divide by the line height and
    // Measure takes a remainder by tab_.
    lineHeight_ = std::max<int>(1, tm.tmHeight);
    tab_ = std::max<int>(1, tm.tmAveCharWidth * kTabChars);
    widths_.assign(0x10000, -1);
    // These two go together: the shapes hold raw handles to fonts that fallbacks_ owns, and both
    // were made for the old font's size.
    shapes_.clear();
    fallbacks_.clear();
}

RECT TextView::FormatRect() const {
    RECT r{};
    ::GetClientRect(hwnd_, &r);
    r.left += marginLeft_;
    // At least one pixel wide, even when the margins take more than the client area has.
    r.right = std::max(r.left + 1, r.right - marginRight_);
    return r;
}

int TextView::VisibleLines() const {
    RECT r{};
    ::GetClientRect(hwnd_, &r);
    // Counts whole lines only: 100 pixels at 16 a line give 6. The minimum of 1 keeps Page Up and
    // Page Down moving in a very low box.
    return std::max(1, static_cast<int>(r.bottom - r.top) / lineHeight_);
}

void TextView::FitWidth(bool always) {
    const RECT r = FormatRect();
    const int width = static_cast<int>(r.right - r.left);
    if (always || width != layout_.Width()) {
        if (width == layout_.Width())
            layout_.Relayout();
        else
            layout_.SetWidth(width);
    }
    // Runs even when the width is unchanged, since a new height alone changes the page size and
    // the last scroll position.
    Changed(false);
}

// Offsets outside the text are brought to its ends. The anchor may lie after the caret; SelStart
// and SelEnd put them in order. This does not scroll, which MoveCaret adds.
void TextView::Select(int anchor, int caret) {
    anchor_ = std::clamp(anchor, 0, layout_.Length());
    caret_ = std::clamp(caret, 0, layout_.Length());
    UpdateCaret();
    Announce(false);
    ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void TextView::MoveCaret(int to, bool extend) {
    Select(extend ? anchor_ : to, to);
    ScrollToCaret();
}

void TextView::ScrollTo(int line) {
    // The last position that still fills the box: 10 lines with 6 visible give 4. A text shorter
    // than the box gives 0.
    const int last = std::max(0, layout_.LineCount() - VisibleLines());
    line = std::clamp(line, 0, last);
    if (line != first_) {
        first_ = line;
        ::InvalidateRect(hwnd_, nullptr, FALSE);
    }
    // Done even when first_ stays, because the number of lines or the height of the box may have
    // changed.
    UpdateScrollBar();
    UpdateCaret();
}

void TextView::ScrollToCaret() {
    const int line = layout_.LineOf(caret_);
    if (line < first_)
        ScrollTo(line);
    else if (line >= first_ + VisibleLines())
        ScrollTo(line - VisibleLines() + 1);
}

void TextView::UpdateScrollBar() {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    // SIF_DISABLENOSCROLL greys the bar out instead of removing it when everything fits. Removing
    // it would widen the client area and so change the line breaks.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    // The range is inclusive and the page counts against it: 10 lines give a maximum of 9, and
    // with a page of 6 the thumb stops at 9 - 6 + 1 = 4, the same limit as in ScrollTo.
    si.nMax = std::max(0, layout_.LineCount() - 1);
    si.nPage = static_cast<UINT>(VisibleLines());
    si.nPos = first_;
    ::SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
}

void TextView::UpdateCaret() {
    if (!focused_) return;
    const int line = layout_.LineOf(caret_);
    const int y = (line - first_) * lineHeight_;
    // One line more than VisibleLines, for the partly shown line at the bottom. A caret out of
    // view is parked far outside the client area.
    const bool shown = line >= first_ && line < first_ + VisibleLines() + 1;
    caretAt_ = shown ? POINT{marginLeft_ + layout_.XOf(caret_), y} : POINT{-1000, -1000};
    ::SetCaretPos(caretAt_.x, caretAt_.y);
    // Comes after caretAt_ is set, since PlaceComposition reads it.
    if (composing_) PlaceComposition();
    Announce(false);
}

// After the text or the layout changed: scroll bar, caret and a repaint.
void TextView::Changed(bool notify) {
    // Scrolling to the current line is not idle: when the text got shorter, ScrollTo pulls first_
    // back to the new last position.
    ScrollTo(first_);
    UpdateScrollBar();
    UpdateCaret();
    ::InvalidateRect(hwnd_, nullptr, FALSE);
    if (notify) Notify(EN_CHANGE);
}

// Sent and not posted, so the parent's handler runs before this returns and may read the box at
// once.
void TextView::Notify(int code) {
    ::SendMessageW(::GetParent(hwnd_), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd_), code),
                   reinterpret_cast<LPARAM>(hwnd_));
}

int TextView::NextUnit(int at) const { return NextCaretStop(layout_.Text(), at); }

int TextView::PreviousUnit(int at) const { return PreviousCaretStop(layout_.Text(), at); }

int TextView::OffsetAtPoint(int x, int y) const {
    // Rounds down for points above the box, where plain division would round towards zero. With
    // 16-pixel lines, y = -1 and y = -16 give one line up, and y = -17 gives two.
    const int line = first_ + (y < 0 ? -1 - (-y - 1) / lineHeight_ : y / lineHeight_);
    return layout_.OffsetAt(std::clamp(line, 0, layout_.LineCount() - 1), x - marginLeft_);
}

// Draws the whole client area into a bitmap and copies it over in one step, so the erased
// background does not flicker through.
void TextView::Paint() {
    PAINTSTRUCT ps{};
    HDC screen = ::BeginPaint(hwnd_, &ps);
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    const int w = std::max<int>(1, client.right), h = std::max<int>(1, client.bottom);
    unique_hdc dc(::CreateCompatibleDC(screen));
    unique_hbitmap bitmap(::CreateCompatibleBitmap(screen, w, h));
    if (!dc || !bitmap) {
        ::EndPaint(hwnd_, &ps);
        return;
    }
    // Declared after the dc and the bitmap, so it is undone first and the bitmap is no longer
    // selected when it is deleted.
    scoped_select_object keepBitmap(dc.get(), bitmap.get());
    const bool enabled = ::IsWindowEnabled(hwnd_) != FALSE;
    const UINT colorMessage = enabled && !ReadOnly() ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    ::SetTextColor(dc.get(), ::GetSysColor(COLOR_WINDOWTEXT));
    ::SetBkColor(dc.get(), ::GetSysColor(COLOR_WINDOW));
    // The parent may set its own colours in the dc and answer with a brush, which stays the
    // parent's and is not deleted here. The defaults are set beforehand in case it does neither.
    auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(::GetParent(hwnd_), colorMessage,
                                                         reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(hwnd_)));
    if (brush == nullptr) brush = ::GetSysColorBrush(COLOR_WINDOW);
    if (!enabled) ::SetTextColor(dc.get(), ::GetSysColor(COLOR_GRAYTEXT));
    ::FillRect(dc.get(), &client, brush);
    scoped_select_object keepFont(dc.get(), font_ != nullptr ? static_cast<HGDIOBJ>(font_) : ::GetStockObject(SYSTEM_FONT));
    ::SetBkMode(dc.get(), TRANSPARENT);
    const COLORREF text = ::GetTextColor(dc.get());
    const bool showSelection = focused_ || (::GetWindowLongPtrW(hwnd_, GWL_STYLE) & ES_NOHIDESEL) != 0;
    // A hidden selection becomes 0 to 0, which leaves the middle piece of each line empty.
    const int selStart = showSelection ? SelStart() : 0, selEnd = showSelection ? SelEnd() : 0;
    const std::u16string& all = layout_.Text();
    std::vector<wchar_t> shown;
    std::vector<INT> dx;
    std::vector<std::pair<int, int>> wide;  // characters of more than one unit: offset, x
    for (int line = first_, y = 0; line < layout_.LineCount() && y < h; ++line, y += lineHeight_) {
        const int start = layout_.LineStart(line), end = layout_.LineEnd(line);
        shown.assign(Wide(all.data()) + start, Wide(all.data()) + end);
        dx.assign(shown.size(), 0);
        wide.clear();
        // `x` starts at 0 and not at the margin, because tab widths are counted from the start of
        // the line.
        for (int i = start, x = 0; i < end; ++i) {
            const char16_t c = all[static_cast<std::size_t>(i)];
            const int advance = layout_.Advance(i, x);
            if (c == u'\t') shown[static_cast<std::size_t>(i - start)] = L' ';
            // A character of more than one unit is drawn whole, shaped and in a font that has it;
            // the plain run draws blanks in its place.
            if (i + 1 < end && !IsCaretStop(all, i + 1)) {
                // For a pair at offsets 5 and 6, offset 5 is recorded and blanked here, and 6 is
                // blanked by the branch below. The middle units of longer characters come here
                // too, but are not recorded, as they are no caret stops.
                if (IsCaretStop(all, i)) wide.emplace_back(i, marginLeft_ + x);
                shown[static_cast<std::size_t>(i - start)] = L' ';
            } else if (!IsCaretStop(all, i)) {
                shown[static_cast<std::size_t>(i - start)] = L' ';
            }
            dx[static_cast<std::size_t>(i - start)] = advance;
            x += advance;
        }
        // Up to three pieces: before, inside and after the selection.
        const int cuts[4] = {start, std::clamp(selStart, start, end), std::clamp(selEnd, start, end), end};
        int x = marginLeft_;
        for (int piece = 0; piece < 3; ++piece) {
            // For a line from 10 to 20 and a selection from 15 to 30, the cuts are 10, 15, 20, 20:
            // five plain units, five selected, and an empty third piece that is skipped.
            const int a = cuts[piece], b = cuts[piece + 1];
            if (b <= a) continue;
            int width = 0;
            for (int i = a; i < b; ++i) width += dx[static_cast<std::size_t>(i - start)];
            const bool selected = piece == 1;
            if (selected) {
                const RECT band{x, y, x + width, y + lineHeight_};
                ::FillRect(dc.get(), &band, ::GetSysColorBrush(COLOR_HIGHLIGHT));
                ::SetTextColor(dc.get(), ::GetSysColor(COLOR_HIGHLIGHTTEXT));
            }
            ::ExtTextOutW(dc.get(), x, y, 0, nullptr, shown.data() + (a - start), static_cast<UINT>(b - a),
                          dx.data() + (a - start));
            // Drawn after the run, over the blanks left for them, and with the piece that holds
            // their first unit, so they take its text colour.
            for (const auto& [at, atX] : wide)
                if (at >= a && at < b)
                    DrawCharacter(dc.get(), std::u16string_view(all).substr(static_cast<std::size_t>(at),
                                                                            static_cast<std::size_t>(NextUnit(at) - at)), atX, y);
            if (selected) ::SetTextColor(dc.get(), text);
            x += width;
        }
    }
    ::BitBlt(screen, 0, 0, w, h, dc.get(), 0, 0, SRCCOPY);
    ::EndPaint(hwnd_, &ps);
}

}  // namespace win32::textview
