// The long-text box for UI Automation's clients, on the system itself: a box of the toolkit made
// in the driver's own process answers WM_GETOBJECT for UI Automation, and its element answers as
// an edit box's does: Edit, named by its label, with the Value and Text patterns. A screen reader
// reads the text, the selection after a key, a character as one (an emoji, a letter with its
// mark), the lines on the screen; a range kept over an edit is clamped into the text, and one
// kept after the window is gone answers that the element is not available. Calls from another
// thread, as UI Automation makes them, are made on the box's.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleauto.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/toolkit/TextView.h"
#include "platform/win32/toolkit/TextViewAutomation.h"

namespace e2e {
namespace {

using namespace win32::automation;
using namespace std::chrono_literals;

constexpr int kUiaRootObjectId = -25;
constexpr int kCharacter = 0, kWord = 2, kLine = 3, kDocument = 6;

int changes = 0;  // EN_CHANGE the box's parent received

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) ++changes;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

std::wstring Take(BSTR text) {
    std::wstring out = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return out;
}

std::wstring TextOf(ITextRangeProvider* range, int max = -1) {
    BSTR text = nullptr;
    if (FAILED(range->GetText(max, &text))) return L"<failed>";
    return Take(text);
}

// The one range of an array of ranges, with its reference.
ITextRangeProvider* OnlyRange(SAFEARRAY* array) {
    if (array == nullptr) return nullptr;
    LONG lower = 0, upper = -1;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    IUnknown* first = nullptr;
    ITextRangeProvider* range = nullptr;
    if (upper == lower && SUCCEEDED(SafeArrayGetElement(array, &lower, &first)) && first != nullptr) {
        first->QueryInterface(kIidTextRangeProvider, reinterpret_cast<void**>(&range));
        first->Release();
    }
    SafeArrayDestroy(array);
    return range;
}

class TextAutomation : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        win32::RegisterTextView(instance);
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ParentProc;
        wc.hInstance = instance;
        wc.lpszClassName = L"TextAutomationRig";
        RegisterClassW(&wc);
        parent_ = CreateWindowExW(0, L"TextAutomationRig", L"Rig", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 420, 260,
                                  nullptr, nullptr, instance, nullptr);
        CreateWindowExW(0, L"Static", L"&Notes:", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20, parent_, nullptr, instance, nullptr);
        box_ = CreateWindowExW(0, win32::kTextViewClass, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, 10, 34, 300,
                               120, parent_, reinterpret_cast<HMENU>(7), instance, nullptr);
        ASSERT_NE(box_, nullptr);
        changes = 0;
        provider_ = ProviderOf(box_);
        ASSERT_NE(provider_, nullptr);
    }
    void TearDown() override {
        if (text_ != nullptr) text_->Release();
        if (value_ != nullptr) value_->Release();
        if (provider_ != nullptr) provider_->Release();
        if (IsWindow(parent_)) DestroyWindow(parent_);
    }
    void SetText(const std::wstring& text) {
        win32::SetTextViewText(box_, std::u16string(text.begin(), text.end()));
    }
    ITextProvider* Text() {
        IUnknown* pattern = nullptr;
        if (text_ == nullptr && SUCCEEDED(provider_->GetPatternProvider(10014, &pattern)) && pattern != nullptr) {
            pattern->QueryInterface(kIidTextProvider, reinterpret_cast<void**>(&text_));
            pattern->Release();
        }
        return text_;
    }
    IValueProvider* Value() {
        IUnknown* pattern = nullptr;
        if (value_ == nullptr && SUCCEEDED(provider_->GetPatternProvider(10002, &pattern)) && pattern != nullptr) {
            pattern->QueryInterface(kIidValueProvider, reinterpret_cast<void**>(&value_));
            pattern->Release();
        }
        return value_;
    }
    ITextRangeProvider* Document() {
        ITextRangeProvider* range = nullptr;
        return Text() != nullptr && SUCCEEDED(Text()->get_DocumentRange(&range)) ? range : nullptr;
    }
    ITextRangeProvider* Selection() {
        SAFEARRAY* ranges = nullptr;
        return Text() != nullptr && SUCCEEDED(Text()->GetSelection(&ranges)) ? OnlyRange(ranges) : nullptr;
    }
    VARIANT Property(PROPERTYID id) {
        VARIANT v;
        VariantInit(&v);
        EXPECT_EQ(provider_->GetPropertyValue(id, &v), S_OK) << id;
        return v;
    }
    std::pair<DWORD, DWORD> BoxSelection() {
        DWORD start = 0, end = 0;
        SendMessageW(box_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    HWND parent_ = nullptr;
    HWND box_ = nullptr;
    IRawElementProviderSimple* provider_ = nullptr;
    ITextProvider* text_ = nullptr;
    IValueProvider* value_ = nullptr;
};

TEST_F(TextAutomation, TheBoxIsAnEditElementNamedByItsLabelWithBothPatterns) {
    ASSERT_TRUE(Available()) << "uiautomationcore.dll did not load";
    // A client's request is answered by UI Automation's own reply, not the plain window's.
    EXPECT_NE(SendMessageW(box_, WM_GETOBJECT, 0, static_cast<LPARAM>(kUiaRootObjectId)), 0);

    ProviderOptions options{};
    EXPECT_EQ(provider_->get_ProviderOptions(&options), S_OK);
    EXPECT_EQ(options, ProviderOptions_ServerSideProvider);
    IRawElementProviderSimple* host = nullptr;
    EXPECT_EQ(provider_->get_HostRawElementProvider(&host), S_OK);
    EXPECT_NE(host, nullptr) << "no host element from the window";
    if (host != nullptr) host->Release();

    SetFocus(box_);
    VARIANT v = Property(kControlTypeProperty);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 50004);
    v = Property(kNameProperty);
    ASSERT_EQ(v.vt, VT_BSTR);
    EXPECT_EQ(Take(v.bstrVal), L"Notes:");
    struct Flag {
        PROPERTYID id;
        bool expected;
    };
    for (const Flag f : {Flag{kHasKeyboardFocusProperty, true}, Flag{kIsKeyboardFocusableProperty, true},
                         Flag{kIsPasswordProperty, false}, Flag{kIsValuePatternAvailableProperty, true},
                         Flag{kIsTextPatternAvailableProperty, true}, Flag{kValueIsReadOnlyProperty, false}}) {
        v = Property(f.id);
        EXPECT_EQ(v.vt, VT_BOOL) << f.id;
        EXPECT_EQ(v.boolVal == VARIANT_TRUE, f.expected) << f.id;
    }
    SetFocus(parent_);
    v = Property(kHasKeyboardFocusProperty);
    EXPECT_EQ(v.boolVal, VARIANT_FALSE);
    // A property the box does not name is the host's: left empty here.
    v = Property(30011);
    EXPECT_EQ(v.vt, VT_EMPTY);
}

TEST_F(TextAutomation, TheValueIsTheTextAndSettingItIsAUsersEditUnlessReadOnly) {
    SetText(L"first text");
    ASSERT_NE(Value(), nullptr);
    BSTR text = nullptr;
    ASSERT_EQ(Value()->get_Value(&text), S_OK);
    EXPECT_EQ(Take(text), L"first text");
    BOOL readOnly = TRUE;
    EXPECT_EQ(Value()->get_IsReadOnly(&readOnly), S_OK);
    EXPECT_FALSE(readOnly);

    EXPECT_EQ(Value()->SetValue(L"set by a client"), S_OK);
    EXPECT_EQ(std::wstring(win32::TextViewText(box_)), L"set by a client");
    EXPECT_EQ(changes, 1) << "the parent hears the change as from the user";
    EXPECT_EQ(SendMessageW(box_, EM_CANUNDO, 0, 0), TRUE);
    SendMessageW(box_, EM_UNDO, 0, 0);
    EXPECT_EQ(std::wstring(win32::TextViewText(box_)), L"first text");

    SendMessageW(box_, EM_SETREADONLY, TRUE, 0);
    EXPECT_EQ(Value()->get_IsReadOnly(&readOnly), S_OK);
    EXPECT_TRUE(readOnly);
    changes = 0;
    EXPECT_EQ(Value()->SetValue(L"refused"), kElementNotEnabled);
    EXPECT_EQ(std::wstring(win32::TextViewText(box_)), L"first text");
    EXPECT_EQ(changes, 0);
}

TEST_F(TextAutomation, AReaderReadsTheTextTheSelectionAfterAKeyAndWholeCharacters) {
    // a, an emoji (a surrogate pair), e with its combining acute, a line break, a word.
    SetText(L"a\U0001F600e\u0301\r\nword two");
    SetFocus(box_);
    ITextRangeProvider* document = Document();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(TextOf(document), L"a\U0001F600e\u0301\r\nword two");
    EXPECT_EQ(TextOf(document, 3), L"a\U0001F600");
    SupportedTextSelection supported{};
    EXPECT_EQ(Text()->get_SupportedTextSelection(&supported), S_OK);
    EXPECT_EQ(supported, SupportedTextSelection_Single);

    // Right twice from the start: past the emoji whole; the selection is the caret there.
    SendMessageW(box_, EM_SETSEL, 0, 0);
    SendMessageW(box_, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageW(box_, WM_KEYDOWN, VK_RIGHT, 0);
    ITextRangeProvider* caret = Selection();
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(TextOf(caret), L"");
    int atStart = 0;
    EXPECT_EQ(caret->CompareEndpoints(TextPatternRangeEndpoint_Start, document, TextPatternRangeEndpoint_Start, &atStart), S_OK);
    EXPECT_EQ(atStart, 3);
    // The character at the caret, then the one before it, each whole.
    EXPECT_EQ(caret->ExpandToEnclosingUnit(kCharacter), S_OK);
    EXPECT_EQ(TextOf(caret), L"e\u0301");
    int moved = 0;
    EXPECT_EQ(caret->Move(kCharacter, -1, &moved), S_OK);
    EXPECT_EQ(moved, -1);
    EXPECT_EQ(TextOf(caret), L"\U0001F600");
    EXPECT_EQ(caret->ExpandToEnclosingUnit(kLine), S_OK);
    EXPECT_EQ(TextOf(caret), L"a\U0001F600e\u0301\r\n");
    // By words from the line's start: the line break is a word of its own, as Ctrl+Right steps.
    EXPECT_EQ(caret->Move(kWord, 3, &moved), S_OK);
    EXPECT_EQ(moved, 3);
    EXPECT_EQ(TextOf(caret), L"two");

    // Selecting a range selects it in the box; the selection reads it back.
    caret->Select();
    EXPECT_EQ(BoxSelection(), (std::pair<DWORD, DWORD>{12, 15}));
    ITextRangeProvider* selected = Selection();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(TextOf(selected), L"two");
    BOOL same = FALSE;
    EXPECT_EQ(selected->Compare(caret, &same), S_OK);
    EXPECT_TRUE(same);
    EXPECT_EQ(selected->Compare(document, &same), S_OK);
    EXPECT_FALSE(same);
    EXPECT_EQ(selected->AddToSelection(), kInvalidOperation);

    // Found in the text, case ignored where asked.
    BSTR needle = SysAllocString(L"WORD");
    ITextRangeProvider* found = nullptr;
    EXPECT_EQ(document->FindText(needle, FALSE, FALSE, &found), S_OK);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(document->FindText(needle, FALSE, TRUE, &found), S_OK);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(TextOf(found), L"word");
    SysFreeString(needle);

    // The end moved to the other's start: the document up to "two".
    ITextRangeProvider* before = nullptr;
    ASSERT_EQ(document->Clone(&before), S_OK);
    EXPECT_EQ(before->MoveEndpointByRange(TextPatternRangeEndpoint_End, selected, TextPatternRangeEndpoint_Start), S_OK);
    EXPECT_EQ(TextOf(before), L"a\U0001F600e\u0301\r\nword ");
    EXPECT_EQ(before->MoveEndpointByUnit(TextPatternRangeEndpoint_Start, kDocument, 1, &moved), S_OK);
    EXPECT_EQ(TextOf(before), L"");

    VARIANT attribute;
    EXPECT_EQ(document->GetAttributeValue(kIsReadOnlyAttribute, &attribute), S_OK);
    EXPECT_EQ(attribute.vt, VT_BOOL);
    EXPECT_EQ(document->GetAttributeValue(40001, &attribute), S_OK);  // a font: not the box's to say
    EXPECT_EQ(attribute.vt, VT_UNKNOWN) << "the reserved not-supported value";
    VariantClear(&attribute);
    IRawElementProviderSimple* element = nullptr;
    EXPECT_EQ(document->GetEnclosingElement(&element), S_OK);
    ASSERT_NE(element, nullptr);
    element->Release();

    for (ITextRangeProvider* r : {document, caret, selected, found, before}) r->Release();
}

TEST_F(TextAutomation, TheLinesOnTheScreenHaveTheirPlacesAndAPointFindsItsCharacter) {
    std::wstring text;
    for (int i = 0; i < 40; ++i) text += L"line " + std::to_wstring(i) + L"\r\n";
    SetText(text);
    ITextRangeProvider* document = Document();
    ASSERT_NE(document, nullptr);
    SAFEARRAY* visibleRanges = nullptr;
    ASSERT_EQ(Text()->GetVisibleRanges(&visibleRanges), S_OK);
    ITextRangeProvider* visible = OnlyRange(visibleRanges);
    ASSERT_NE(visible, nullptr);
    const std::wstring shown = TextOf(visible);
    EXPECT_EQ(shown.rfind(L"line 0\r\nline 1\r\n", 0), 0u) << "the top of the text is shown";
    EXPECT_EQ(shown.find(L"line 39"), std::wstring::npos) << "the end is not";

    // The first line's rectangle is on the screen inside the box; its middle is the line's.
    ITextRangeProvider* first = nullptr;
    ASSERT_EQ(document->Clone(&first), S_OK);
    first->ExpandToEnclosingUnit(kLine);
    SAFEARRAY* rects = nullptr;
    ASSERT_EQ(first->GetBoundingRectangles(&rects), S_OK);
    ASSERT_NE(rects, nullptr);
    LONG upper = -1;
    SafeArrayGetUBound(rects, 1, &upper);
    ASSERT_EQ(upper, 3) << "one rectangle, four numbers";
    double r[4] = {};
    for (LONG i = 0; i < 4; ++i) SafeArrayGetElement(rects, &i, &r[i]);
    SafeArrayDestroy(rects);
    RECT box{};
    GetWindowRect(box_, &box);
    EXPECT_GE(r[0], box.left);
    EXPECT_GE(r[1], box.top);
    EXPECT_GT(r[2], 10.0);
    EXPECT_GT(r[3], 4.0);
    ITextRangeProvider* at = nullptr;
    ASSERT_EQ(Text()->RangeFromPoint(UiaPoint{r[0] + 1, r[1] + r[3] / 2}, &at), S_OK);
    ASSERT_NE(at, nullptr);
    at->ExpandToEnclosingUnit(kLine);
    EXPECT_EQ(TextOf(at), L"line 0\r\n");

    // A line out of sight has no rectangle until scrolled to.
    ITextRangeProvider* last = nullptr;
    int moved = 0;
    ASSERT_EQ(first->Clone(&last), S_OK);
    last->Move(kLine, 39, &moved);
    EXPECT_EQ(TextOf(last), L"line 39\r\n");
    ASSERT_EQ(last->GetBoundingRectangles(&rects), S_OK);
    SafeArrayGetUBound(rects, 1, &upper);
    SafeArrayDestroy(rects);
    EXPECT_EQ(upper, -1);
    EXPECT_EQ(last->ScrollIntoView(TRUE), S_OK);
    EXPECT_GT(SendMessageW(box_, EM_GETFIRSTVISIBLELINE, 0, 0), 30);
    ASSERT_EQ(last->GetBoundingRectangles(&rects), S_OK);
    SafeArrayGetUBound(rects, 1, &upper);
    SafeArrayDestroy(rects);
    EXPECT_EQ(upper, 3);
    for (ITextRangeProvider* range : {document, visible, first, at, last}) range->Release();
}

TEST_F(TextAutomation, RangesOutliveEditsAndTheWindow) {
    SetText(L"one two three");
    ITextRangeProvider* document = Document();
    ASSERT_NE(document, nullptr);
    SetText(L"one");  // shorter: the range kept is clamped
    EXPECT_EQ(TextOf(document), L"one");
    int moved = 0;
    EXPECT_EQ(document->Move(kWord, 3, &moved), S_OK);

    // Asked from another thread, as UI Automation asks: answered on the box's, while it pumps.
    HRESULT fromThread = E_FAIL;
    std::wstring read;
    bool done = false;
    std::thread client([&] {
        BSTR text = nullptr;
        fromThread = Value()->get_Value(&text);
        read = Take(text);
        done = true;
    });
    const bool answered = PumpUntil([&] { return done; }, 10s);
    client.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(fromThread, S_OK);
    EXPECT_EQ(read, L"one");

    DestroyWindow(parent_);
    BSTR text = nullptr;
    EXPECT_EQ(document->GetText(-1, &text), kElementNotAvailable);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(document->ExpandToEnclosingUnit(kLine), kElementNotAvailable);
    EXPECT_EQ(Value()->get_Value(&text), kElementNotAvailable);
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(provider_->GetPropertyValue(kNameProperty, &v), kElementNotAvailable);
    document->Release();
}

}  // namespace
}  // namespace e2e
