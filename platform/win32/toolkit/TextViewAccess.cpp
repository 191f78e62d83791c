// The long-text box for accessibility clients: the object a screen reader asks for, the events
// it follows, and the edit messages it reads lines and places with.
//
// The object answers as the system's object for an edit box does: editable text, its text as
// the value, its label as the name, focused, read-only and protected as they apply. It is ours,
// standing in front of the system's plain client object (which keeps the place, the parent and
// the navigation): the system's edit proxy (CreateStdAccessibleProxyW) is missing from Wine,
// where calling it ends the program, and the plain object alone says "client" with no value.
// The system caret stands at the caret; the caret object gives its place where the system has
// none to give.
#include <windows.h>
#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <string>

#include "platform/win32/toolkit/ComObject.h"
#include "platform/win32/toolkit/TextView.h"
#include "platform/win32/toolkit/TextViewBox.h"

namespace win32::textview {

namespace {

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

LONG_PTR StyleOf(HWND window) { return ::GetWindowLongPtrW(window, GWL_STYLE); }

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(std::max(0, ::GetWindowTextLengthW(window))) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A label's text as read aloud: without the & of its access key ("&&" is one &).
std::wstring WithoutAccessMark(const std::wstring& text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

bool IsClass(HWND window, const wchar_t* name) {
    wchar_t cls[32] = {};
    ::GetClassNameW(window, cls, 32);
    return ::lstrcmpiW(cls, name) == 0;
}

bool IsGroupBox(HWND window) {
    return window != nullptr && IsClass(window, L"Button") && (StyleOf(window) & BS_TYPEMASK) == BS_GROUPBOX;
}

// The box's name, as the system names an edit box: the static label just before it, where it
// stands beside or above the box; else the frame (group box) that holds it, as its parent or as
// a sibling drawn around it.
std::wstring LabelOf(HWND box) {
    RECT inner{};
    ::GetWindowRect(box, &inner);
    HWND before = ::GetWindow(box, GW_HWNDPREV);
    while (before != nullptr && !::IsWindowVisible(before)) before = ::GetWindow(before, GW_HWNDPREV);
    RECT label{};
    if (before != nullptr && IsClass(before, L"Static") && ::GetWindowRect(before, &label) && label.top < inner.bottom &&
        label.left < inner.right && label.bottom >= inner.top - (label.bottom - label.top))
        return WithoutAccessMark(WindowText(before));
    HWND parent = ::GetParent(box);
    if (IsGroupBox(parent)) return WithoutAccessMark(WindowText(parent));
    for (HWND sibling = ::GetWindow(box, GW_HWNDFIRST); sibling != nullptr; sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
        RECT outer{}, both{};
        if (sibling == box || !IsGroupBox(sibling) || !::IsWindowVisible(sibling) || !::GetWindowRect(sibling, &outer)) continue;
        if (::IntersectRect(&both, &outer, &inner) && ::EqualRect(&both, &inner)) return WithoutAccessMark(WindowText(sibling));
    }
    return {};
}

BSTR Bstr(std::wstring_view text) { return ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size())); }

// The box's client object, or its caret's.
class BoxObject final : public AccessibleObject<IOleWindow> {
public:
    // Takes the reference to `system`, the system's own object for the same (may be null).
    BoxObject(HWND box, LONG id, IAccessible* system) : box_(box), id_(id), system_(system) {}

    // ---- IOleWindow ----
    STDMETHODIMP GetWindow(HWND* window) override {
        if (window == nullptr) return E_POINTER;
        *window = box_;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // ---- IAccessible: what makes it an edit box, and its caret ----
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override {
        if (role == nullptr) return E_POINTER;
        if (!IsSelf(child)) return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = Caret() ? ROLE_SYSTEM_CARET : ROLE_SYSTEM_TEXT;
        return S_OK;
    }
    STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override {
        if (value == nullptr) return E_POINTER;
        *value = nullptr;
        if (!IsSelf(child)) return E_INVALIDARG;
        if (!::IsWindow(box_)) return RPC_E_DISCONNECTED;
        if (Caret()) return DISP_E_MEMBERNOTFOUND;
        if ((StyleOf(box_) & ES_PASSWORD) != 0) return E_ACCESSDENIED;
        *value = Bstr(TextViewText(box_));
        return *value != nullptr || TextViewText(box_).empty() ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHODIMP get_accName(VARIANT child, BSTR* name) override {
        if (name == nullptr) return E_POINTER;
        *name = nullptr;
        if (!IsSelf(child)) return E_INVALIDARG;
        if (!::IsWindow(box_)) return RPC_E_DISCONNECTED;
        if (Caret()) return S_FALSE;
        const std::wstring label = LabelOf(box_);
        if (label.empty()) return S_FALSE;
        *name = Bstr(label);
        return S_OK;
    }
    STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override {
        if (state == nullptr) return E_POINTER;
        if (!IsSelf(child)) return E_INVALIDARG;
        if (!::IsWindow(box_)) return RPC_E_DISCONNECTED;
        const LONG_PTR style = StyleOf(box_);
        LONG bits = 0;
        if (!::IsWindowVisible(box_)) bits |= STATE_SYSTEM_INVISIBLE;
        if (Caret()) {
            if (::GetFocus() != box_) bits |= STATE_SYSTEM_INVISIBLE;
        } else {
            if (!::IsWindowEnabled(box_)) bits |= STATE_SYSTEM_UNAVAILABLE;
            else bits |= STATE_SYSTEM_FOCUSABLE;
            if (::GetFocus() == box_) bits |= STATE_SYSTEM_FOCUSED;
            if ((style & ES_READONLY) != 0) bits |= STATE_SYSTEM_READONLY;
            if ((style & ES_PASSWORD) != 0) bits |= STATE_SYSTEM_PROTECTED;
        }
        state->vt = VT_I4;
        state->lVal = bits;
        return S_OK;
    }
    STDMETHODIMP get_accChildCount(long* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;  // an edit box's text is its value, not children
        return S_OK;
    }
    STDMETHODIMP get_accChild(VARIANT, IDispatch** child) override {
        if (child == nullptr) return E_POINTER;
        *child = nullptr;
        return E_INVALIDARG;
    }
    STDMETHODIMP accLocation(long* x, long* y, long* width, long* height, VARIANT child) override {
        if (x == nullptr || y == nullptr || width == nullptr || height == nullptr) return E_POINTER;
        if (!Caret()) return Forward(&IAccessible::accLocation, x, y, width, height, child);
        if (!IsSelf(child)) return E_INVALIDARG;
        *x = *y = *width = *height = 0;
        RECT at{};
        if (!CaretRect(at)) return S_FALSE;
        *x = at.left;
        *y = at.top;
        *width = at.right - at.left;
        *height = at.bottom - at.top;
        return S_OK;
    }
    STDMETHODIMP accHitTest(long x, long y, VARIANT* hit) override {
        if (hit == nullptr) return E_POINTER;
        if (!Caret()) return Forward(&IAccessible::accHitTest, x, y, hit);
        RECT at{};
        const POINT p{x, y};
        if (CaretRect(at) && ::PtInRect(&at, p)) {
            hit->vt = VT_I4;
            hit->lVal = CHILDID_SELF;
            return S_OK;
        }
        hit->vt = VT_EMPTY;
        return S_FALSE;
    }
    STDMETHODIMP get_accParent(IDispatch** parent) override {
        if (parent == nullptr) return E_POINTER;
        *parent = nullptr;
        if (Caret()) {  // the caret's parent is the box
            IAccessible* box = ObjectFor(box_, OBJID_CLIENT);
            if (box == nullptr) return S_FALSE;
            *parent = box;
            return S_OK;
        }
        return Forward(&IAccessible::get_accParent, parent);
    }

    // ---- IAccessible: as the system's object answers them ----
    STDMETHODIMP get_accDescription(VARIANT child, BSTR* text) override { return Forward(&IAccessible::get_accDescription, child, text); }
    STDMETHODIMP get_accHelp(VARIANT child, BSTR* text) override { return Forward(&IAccessible::get_accHelp, child, text); }
    STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return Forward(&IAccessible::get_accHelpTopic, file, child, topic);
    }
    STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return Forward(&IAccessible::get_accKeyboardShortcut, child, keys);
    }
    STDMETHODIMP get_accFocus(VARIANT* focus) override { return Forward(&IAccessible::get_accFocus, focus); }
    STDMETHODIMP get_accSelection(VARIANT* selected) override { return Forward(&IAccessible::get_accSelection, selected); }
    STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override {
        return Forward(&IAccessible::get_accDefaultAction, child, action);
    }
    STDMETHODIMP accSelect(long how, VARIANT child) override { return Forward(&IAccessible::accSelect, how, child); }
    STDMETHODIMP accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return Forward(&IAccessible::accNavigate, direction, start, end);
    }
    STDMETHODIMP accDoDefaultAction(VARIANT child) override { return Forward(&IAccessible::accDoDefaultAction, child); }
    STDMETHODIMP put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

    // The box's object for `id` (OBJID_CLIENT, OBJID_CARET) with one reference; null when none.
    static IAccessible* ObjectFor(HWND box, LONG id) {
        IAccessible* system = nullptr;
        if (id == OBJID_CLIENT &&
            FAILED(::CreateStdAccessibleObject(box, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&system))))
            system = nullptr;
        return new (std::nothrow) BoxObject(box, id, system);
    }

private:
    ~BoxObject() {
        if (system_ != nullptr) system_->Release();
    }
    bool Caret() const { return id_ == OBJID_CARET; }
    // The caret on the screen, when the box has it.
    bool CaretRect(RECT& at) const {
        if (::GetFocus() != box_) return false;
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!::GetGUIThreadInfo(::GetCurrentThreadId(), &info) || info.hwndCaret != box_) return false;
        at = info.rcCaret;
        ::MapWindowPoints(box_, nullptr, reinterpret_cast<POINT*>(&at), 2);
        return true;
    }
    template <typename Method, typename... Args>
    HRESULT Forward(Method method, Args... args) {
        if (system_ == nullptr) return DISP_E_MEMBERNOTFOUND;
        return (system_->*method)(args...);
    }

    HWND box_;
    LONG id_;
    IAccessible* system_;
};

}  // namespace

std::wstring BoxLabel(HWND box) { return LabelOf(box); }

LRESULT TextView::OnGetObject(WPARAM flags, LPARAM objectId) {
    const auto id = static_cast<LONG>(static_cast<DWORD>(objectId));
    if (id == kUiaRootObjectId) return OnGetAutomationObject(flags, objectId);
    if (id != OBJID_CLIENT && id != OBJID_CARET) return ::DefWindowProcW(hwnd_, WM_GETOBJECT, flags, objectId);
    // The object is handed to the client through COM. The thread keeps it once started: its
    // windows answer clients for as long as it runs.
    static thread_local const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)com;
    IAccessible* object = BoxObject::ObjectFor(hwnd_, id);
    if (object == nullptr) return ::DefWindowProcW(hwnd_, WM_GETOBJECT, flags, objectId);
    const LRESULT result = ::LresultFromObject(__uuidof(IAccessible), flags, object);
    object->Release();
    return result;
}

void TextView::Announce(bool textChanged) {
    textChangedSince_ = textChangedSince_ || textChanged;
    if (!announcePosted_) announcePosted_ = ::PostMessageW(hwnd_, kAnnounceMessage, 0, 0) != FALSE;
}

void TextView::FlushAnnouncements() {
    announcePosted_ = false;
    const bool textChanged = textChangedSince_;
    if (textChangedSince_) {
        textChangedSince_ = false;
        ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd_, OBJID_CLIENT, CHILDID_SELF);
    }
    const bool selectionChanged = anchor_ != announcedAnchor_ || caret_ != announcedCaret_;
    if (selectionChanged) {
        announcedAnchor_ = anchor_;
        announcedCaret_ = caret_;
        ::NotifyWinEvent(EVENT_OBJECT_TEXTSELECTIONCHANGED, hwnd_, OBJID_CLIENT, CHILDID_SELF);
    }
    if (automationAnswered_ && (textChanged || selectionChanged)) RaiseAutomationEvents(textChanged, selectionChanged);
    if (focused_ && (caretAt_.x != announcedCaretAt_.x || caretAt_.y != announcedCaretAt_.y)) {
        announcedCaretAt_ = caretAt_;
        ::NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, hwnd_, OBJID_CARET, CHILDID_SELF);
    }
}

LRESULT TextView::LineLength(int at) const {
    if (at < 0) {  // what is left unselected on the lines the selection touches
        const int first = layout_.LineOf(SelStart()), last = layout_.LineOf(SelEnd());
        return (SelStart() - layout_.LineStart(first)) + (layout_.LineEnd(last) - SelEnd());
    }
    if (at > layout_.Length()) return 0;
    const int line = layout_.LineOf(at);
    return layout_.LineEnd(line) - layout_.LineStart(line);
}

LRESULT TextView::GetLine(int line, wchar_t* buffer) const {
    if (buffer == nullptr || line < 0 || line >= layout_.LineCount()) return 0;
    const int room = *reinterpret_cast<const WORD*>(buffer);
    const int start = layout_.LineStart(line);
    const int n = std::min(room, layout_.LineEnd(line) - start);
    std::copy_n(Wide(layout_.Text().data()) + start, n, buffer);
    if (n < room) buffer[n] = 0;
    return n;
}

LRESULT TextView::PosFromChar(int at) const {
    // As the system's box: -1 past the last character.
    if (at < 0 || at >= layout_.Length()) return -1;
    const int x = marginLeft_ + layout_.XOf(at), y = (layout_.LineOf(at) - first_) * lineHeight_;
    return MAKELRESULT(static_cast<WORD>(x), static_cast<WORD>(y));
}

LRESULT TextView::CharFromPos(int x, int y) const {
    const int at = OffsetAtPoint(x, y);
    return MAKELRESULT(std::min(at, 0xFFFF), std::min(layout_.LineOf(at), 0xFFFF));
}

}  // namespace win32::textview
