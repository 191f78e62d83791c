// The HB editor's long-text box read from another process through UI Automation's client, as a
// screen reader's process reads it: the element from the window, an edit named by its frame, its
// class, focusable and focused after a click, no password; and nothing read from it once the
// window is gone. Wine 8's uiautomationcore has no COM client (CUIAutomation is not registered and
// its DllGetClassObject is missing) and answers the patterns' properties (the value, whether a
// pattern is there) with E_NOTIMPL across processes, so the patterns themselves are read in the
// box's own process (TextAutomationTest.cpp).
#include "Steps.h"

#include <oleauto.h>

#include <string>

namespace e2e {
namespace {

using namespace steps;
namespace form5 = ids::form5;

// The client's functions of uiautomationcore.dll, loaded as a screen reader's process loads them.
DECLARE_HANDLE(UiaNode);
struct UiaClient {
    HMODULE dll = LoadLibraryW(L"uiautomationcore.dll");
    HRESULT(WINAPI* nodeFromHandle)(HWND, UiaNode*) = Get<decltype(nodeFromHandle)>("UiaNodeFromHandle");
    HRESULT(WINAPI* getPropertyValue)(UiaNode, int, VARIANT*) = Get<decltype(getPropertyValue)>("UiaGetPropertyValue");
    BOOL(WINAPI* nodeRelease)(UiaNode) = Get<decltype(nodeRelease)>("UiaNodeRelease");
    HRESULT(WINAPI* getPatternProvider)(UiaNode, int, void*) = Get<decltype(getPatternProvider)>("UiaGetPatternProvider");
    template <typename F>
    F Get(const char* name) {
        return dll != nullptr ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll, name))) : nullptr;
    }
};

std::string Take(BSTR text) {
    const std::string out = text != nullptr ? Utf8(std::wstring_view(text, SysStringLen(text))) : std::string();
    SysFreeString(text);
    return out;
}

class HbTextAutomation : public ProgramTest {};

TEST_F(HbTextAutomation, AClientInAnotherProcessReadsTheBoxThroughItsPatterns) {
    const std::string text = "12/08/2004 21:03:10 // 12/08/2004 21:40:52\r\nab\xF0\x9F\x98\x80" "c";
    ASSERT_TRUE(WriteSetting(setting::kBoardFlag, "0"));
    ASSERT_TRUE(WriteSetting(setting::kHbText, text));
    HWND main = StartQovix();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PostCommand(main, menu::openText));
    HWND editor = Program().WaitWindow("HB", 10s);
    ASSERT_NE(editor, nullptr);
    HWND box = FindChildById(editor, form5::Text1);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(SetText(box, text));

    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    UiaClient uia;
    ASSERT_TRUE(uia.nodeFromHandle != nullptr && uia.getPropertyValue != nullptr && uia.nodeRelease != nullptr);
    UiaNode node = nullptr;
    ASSERT_EQ(uia.nodeFromHandle(box, &node), S_OK);
    ASSERT_NE(node, nullptr);
    auto property = [&](int id) {
        VARIANT v;
        VariantInit(&v);
        EXPECT_EQ(uia.getPropertyValue(node, id, &v), S_OK) << id;
        return v;
    };
    VARIANT v = property(30003);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 50004) << "an edit element";
    v = property(30005);
    ASSERT_EQ(v.vt, VT_BSTR);
    EXPECT_EQ(Take(v.bstrVal), "History Board") << "named as its accessible object is";
    v = property(30012);
    ASSERT_EQ(v.vt, VT_BSTR);
    EXPECT_EQ(Take(v.bstrVal), "QovixTextView");
    v = property(30019);
    EXPECT_EQ(v.vt, VT_BOOL);
    EXPECT_EQ(v.boolVal, VARIANT_FALSE) << "not a password";
    v = property(30009);
    EXPECT_EQ(v.boolVal, VARIANT_TRUE) << "focusable";
    // A click gives the box the focus; the element says so when asked next.
    PostMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(editor) == box; }, 5s));
    v = property(30008);
    EXPECT_EQ(v.vt, VT_BOOL);
    EXPECT_EQ(v.boolVal, VARIANT_TRUE) << "focused";

    // The editor closed: the element kept answers, and answers no more for the box.
    ASSERT_TRUE(PostMessageW(editor, WM_CLOSE, 0, 0));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 10s));
    VariantInit(&v);
    uia.getPropertyValue(node, 30005, &v);
    EXPECT_NE(v.vt, VT_BSTR) << "no name from a window that is gone";
    VariantClear(&v);
    uia.nodeRelease(node);
}

}  // namespace
}  // namespace e2e
