// The long-text box for UI Automation's clients: an element provider of an edit box with the
// Value and Text patterns, and the text events, beside the accessibility object of
// TextViewAccess.cpp (which older clients and the system's own bridge read).
//
// uiautomationcore.dll is loaded at the first client's request, not linked: mingw-w64 has no
// import library for it, and a system without it still runs the box for every other client.
// Until a client asks, nothing of this runs; after, an edit costs one check of whether a client
// listens, once per burst of keys.
//
// The providers keep the window's handle and offsets only. UI Automation calls them on threads of
// its own; each call is made on the box's thread through a message, and answers that the element
// is gone once the window is. Ranges are clamped into the text at each use, so they survive edits.
#include "platform/win32/toolkit/TextViewAutomation.h"

#include <windows.h>
#include <oleauto.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cwctype>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>

#include "platform/win32/toolkit/ComObject.h"
#include "platform/win32/toolkit/TextUnits.h"
#include "platform/win32/toolkit/TextView.h"
#include "platform/win32/toolkit/TextViewBox.h"

namespace win32 {

namespace {

// Answers UI Automation for the box with two kinds of COM object: BoxProvider for the element and
// its patterns, and BoxRange for a stretch of text. OnGetAutomationObject hands out the first,
// whose text methods create the second. Calls that need the text go through OnBox, which runs them
// directly on the box's thread or parks them in a shared table under a number and sends that
// number for OnAutomationCall to run. The table's mutex and condition variable keep a caller's
// variables alive while its call runs. Api() finds the library's functions once; events are raised
// after a first client has been answered, until the window is destroyed.
struct UiaApi {
    automation::ReturnRawElementProviderFn returnProvider = nullptr;
    automation::HostProviderFromHwndFn hostProvider = nullptr;
    automation::RaiseAutomationEventFn raiseEvent = nullptr;
    automation::GetReservedNotSupportedValueFn notSupported = nullptr;
    automation::ClientsAreListeningFn clientsListening = nullptr;
    bool loaded = false;
};

// A function the library does not export leaves `to` null, which callers test before use. The cast
// checks nothing, so F has to match the real signature.
template <typename F>
void Load(HMODULE dll, const char* name, F& to) {
    to = reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(dll, name)));
}

const UiaApi& Api() {
    // The static is filled once, even if several threads ask first at the same moment. A failed
    // load is remembered too and not tried again. The library is not unloaded, so the pointers
    // stay good.
    static const UiaApi api = [] {
        UiaApi a;
        // From the system's folder only: never a copy planted beside the program.
        HMODULE dll = ::LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (dll == nullptr) return a;
        Load(dll, "UiaReturnRawElementProvider", a.returnProvider);
        Load(dll, "UiaHostProviderFromHwnd", a.hostProvider);
        Load(dll, "UiaRaiseAutomationEvent", a.raiseEvent);
        Load(dll, "UiaGetReservedNotSupportedValue", a.notSupported);
        Load(dll, "UiaClientsAreListening", a.clientsListening);
        // Loaded promises just the two functions needed to hand out a provider. The other three
        // can still be null and are tested where they are used.
        a.loaded = a.returnProvider != nullptr && a.hostProvider != nullptr;
        return a;
    }();
    return api;
}

// A provider can outlive its window, so the handle is tested before its data is read. Off the
// box's thread the result serves only as a test for null; the object itself is used on the box's
// thread.
textview::TextView* ViewOf(HWND window) {
    wchar_t cls[32] = {};
    if (!::IsWindow(window) || ::GetClassNameW(window, cls, 32) == 0 || ::lstrcmpiW(cls, kTextViewClass) != 0) return nullptr;
    return reinterpret_cast<textview::TextView*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The calls waiting for the box's thread, by number: the message carries a number, never a
// pointer another process could forge. A call the caller gave up on (its wait timed out) is not
// begun, and one begun is waited for: the call refers to the caller's own variables.
using BoxCall = std::function<HRESULT(textview::TextView&)>;
// `call` points to a function object owned by the caller waiting in OnBox. `running` is true while
// the box's thread is inside it.
struct Pending {
    const BoxCall* call = nullptr;
    bool running = false;
};
// Guards `calls` and `lastCall`. It is not held while a call runs, so a slow call does not block
// other callers from entering theirs.
std::mutex callsMutex;
std::condition_variable callDone;
// An entry lives from just before OnBox sends its message until OnBox has stopped waiting for it.
std::unordered_map<WPARAM, Pending> calls;
WPARAM lastCall = 0;

// Makes `call` on the box's thread; the element is gone when the box is.
HRESULT OnBox(HWND box, const BoxCall& call) {
    if (ViewOf(box) == nullptr) return automation::kElementNotAvailable;
    // On the box's own thread the call is made at once, with no table entry and no message.
    if (::GetWindowThreadProcessId(box, nullptr) == ::GetCurrentThreadId()) return call(*ViewOf(box));
    WPARAM id = 0;
    {
        std::lock_guard<std::mutex> lock(callsMutex);
        // The entry must be in the table before the message goes out, or the box's thread could
        // look for the number and not find it.
        id = ++lastCall;
        calls[id] = Pending{&call, false};
    }
    DWORD_PTR result = static_cast<DWORD_PTR>(static_cast<DWORD>(automation::kElementNotAvailable));
    // The wait ends after 10 seconds, or sooner if the box's thread is taken to be hung, so a busy
    // program does not hold up the client for good.
    const bool answered = ::SendMessageTimeoutW(box, textview::kAutomationMessage, id, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                                                10000, &result) != 0;
    {
        std::unique_lock<std::mutex> lock(callsMutex);
        // After a time-out the call may still be under way and writing to the caller's variables,
        // so returning now would leave it with dead references. If it has not begun, the wait ends
        // at once and erasing the number keeps it from beginning.
        callDone.wait(lock, [&] { return !calls[id].running; });
        calls.erase(id);
    }
    // No answer has two causes: the window still exists and was too slow, or it went away during
    // the wait.
    if (!answered) return ::IsWindow(box) ? automation::kTimeout : automation::kElementNotAvailable;
    // The result travels as an unsigned 32-bit value: 0x80070057 fills the low half of a 64-bit
    // result and comes back as the same HRESULT.
    return static_cast<HRESULT>(static_cast<DWORD>(result));
}

// The length is passed explicitly, so zero characters inside the text are kept. On Windows wchar_t
// and char16_t are both 16 bits wide, which makes the cast fit.
BSTR Bstr(std::u16string_view text) {
    return ::SysAllocStringLen(reinterpret_cast<const wchar_t*>(text.data()), static_cast<UINT>(text.size()));
}

HRESULT BstrOut(std::u16string_view text, BSTR* out) {
    *out = Bstr(text);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// A text folded for a search that ignores case, unit for unit.
std::u16string Folded(std::u16string_view text) {
    // The folding works in place, so it gets a copy. Since it keeps the length, an offset found in
    // the folded text is also valid in the original; FindText relies on that.
    std::u16string out(text);
    if (!out.empty())
        ::CharLowerBuffW(reinterpret_cast<wchar_t*>(out.data()), static_cast<DWORD>(out.size()));
    return out;
}

class BoxProvider;

// The private interface by which a range knows another of ours.
constexpr GUID kIidBoxRange{0x6b1f3c52, 0x0d4e, 0x4a77, {0x9e, 0x21, 0x5c, 0x8a, 0x3d, 0x47, 0x10, 0xe9}};

}  // namespace

// These specialisations stand outside the unnamed namespace, because a template may be specialised
// only in a namespace that encloses it. They come before the classes built on them, so that those
// pick up the right ids.
template <>
struct ComIds<IRawElementProviderSimple> {
    static inline const IID ids[] = {__uuidof(IRawElementProviderSimple)};
};
template <>
struct ComIds<automation::IValueProvider> {
    static inline const IID ids[] = {automation::kIidValueProvider};
};
template <>
struct ComIds<automation::ITextProvider> {
    static inline const IID ids[] = {automation::kIidTextProvider};
};
// Our ranges answer to the private id as well.
template <>
struct ComIds<automation::ITextRangeProvider> {
    static inline const IID ids[] = {automation::kIidTextRangeProvider, kIidBoxRange};
};

namespace {

// An edit can leave span_ pointing past the text, so methods that read text clamp it first through
// Span. It changes only inside calls made by OnBox, on the box's thread.
class BoxRange final : public ComObject<automation::ITextRangeProvider> {
public:
    BoxRange(HWND box, TextSpan span) : box_(box), span_(span) {}

    // The new range carries one reference for whoever receives it; null means there was no memory.
    static automation::ITextRangeProvider* Make(HWND box, TextSpan span) { return new (std::nothrow) BoxRange(box, span); }

    STDMETHODIMP Clone(automation::ITextRangeProvider** copy) override {
        // Copies the raw offsets without asking the box, so a clone can be made even after the
        // window is gone. Its later calls report the loss.
        if (copy == nullptr) return E_POINTER;
        *copy = Make(box_, span_);
        return *copy != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHODIMP Compare(automation::ITextRangeProvider* range, BOOL* same) override {
        if (same == nullptr) return E_POINTER;
        *same = FALSE;
        const BoxRange* other = Ours(range);
        if (other == nullptr) return E_INVALIDARG;
        // Offsets compare only within one box, so a range of another box is simply not the same.
        // Both spans are clamped first: {10, 20} and {10, 30} are equal once the text has shrunk
        // to 15.
        return OnBox(box_, [&](textview::TextView& view) {
            *same = other->box_ == box_ && Span(view) == other->Span(view);
            return S_OK;
        });
    }
    STDMETHODIMP CompareEndpoints(automation::TextPatternRangeEndpoint endpoint, automation::ITextRangeProvider* target,
                                  automation::TextPatternRangeEndpoint targetEndpoint, int* difference) override {
        if (difference == nullptr) return E_POINTER;
        *difference = 0;
        const BoxRange* other = Ours(target);
        // Unlike Compare, a range of another box is an error here: a distance between two texts
        // has no meaning.
        if (other == nullptr || other->box_ != box_) return E_INVALIDARG;
        // The result is negative when this range's end comes first: 5 against 12 gives -7.
        return OnBox(box_, [&](textview::TextView& view) {
            *difference = End(Span(view), endpoint) - End(other->Span(view), targetEndpoint);
            return S_OK;
        });
    }
    STDMETHODIMP ExpandToEnclosingUnit(automation::UiaTextUnit unit) override {
        return OnBox(box_, [&](textview::TextView& view) {
            span_ = EnclosingUnit(view.Layout(), static_cast<TextUnit>(unit), span_);
            return S_OK;
        });
    }
    STDMETHODIMP FindAttribute(TEXTATTRIBUTEID, VARIANT, BOOL, automation::ITextRangeProvider** found) override {
        if (found == nullptr) return E_POINTER;
        *found = nullptr;  // the text has no attributes that vary along it
        // The call does nothing on the box but still goes there, so that a closed window is
        // reported as gone and not as "nothing found".
        return OnBox(box_, [](textview::TextView&) { return S_OK; });
    }
    STDMETHODIMP FindText(BSTR text, BOOL backward, BOOL ignoreCase, automation::ITextRangeProvider** found) override {
        if (found == nullptr) return E_POINTER;
        *found = nullptr;
        if (text == nullptr) return E_INVALIDARG;
        // The needle is a view into the client's string, not a copy. It stays valid because OnBox
        // does not return while the call is running.
        const std::u16string_view needle(reinterpret_cast<const char16_t*>(text), ::SysStringLen(text));
        return OnBox(box_, [&](textview::TextView& view) {
            const TextSpan within = Span(view);
            std::optional<TextSpan> at;
            if (ignoreCase) {
                // Folded over the range only: a search in a line of a long text copies the line.
                const std::u16string part = Folded(std::u16string_view(view.Layout().Text()).substr(
                    static_cast<std::size_t>(within.start), static_cast<std::size_t>(within.end - within.start)));
                // The hit is counted from the start of the copied part and is moved back into the
                // whole text: with a range from 100 to 140, a hit at {5, 9} becomes {105, 109}.
                at = FindInSpan(part, Folded(needle), {0, static_cast<int>(part.size())}, backward != FALSE);
                if (at) at = TextSpan{at->start + within.start, at->end + within.start};
            } else {
                // The case-sensitive search runs on the whole text within the range, so its
                // offsets need no shift and nothing is copied.
                at = FindInSpan(view.Layout().Text(), needle, within, backward != FALSE);
            }
            // Finding nothing is a success with a null range.
            if (!at) return S_OK;
            *found = Make(box_, *at);
            return *found != nullptr ? S_OK : E_OUTOFMEMORY;
        });
    }
    STDMETHODIMP GetAttributeValue(TEXTATTRIBUTEID id, VARIANT* value) override {
        if (value == nullptr) return E_POINTER;
        ::VariantInit(value);
        return OnBox(box_, [&](textview::TextView& view) {
            if (id == automation::kIsReadOnlyAttribute) {
                value->vt = VT_BOOL;
                value->boolVal = view.IsReadOnly() ? VARIANT_TRUE : VARIANT_FALSE;
                return S_OK;
            }
            // Attributes other than read-only get UI Automation's reserved marker object, which
            // tells the client they are not supported.
            return NotSupported(value);
        });
    }
    STDMETHODIMP GetBoundingRectangles(SAFEARRAY** rectangles) override {
        if (rectangles == nullptr) return E_POINTER;
        *rectangles = nullptr;
        return OnBox(box_, [&](textview::TextView& view) {
            const TextSpan span = Span(view);
            const std::vector<RECT> rects = view.SpanRects(span.start, span.end);
            // Each rectangle takes four numbers: left, top, width and height. Two lines give 8
            // elements; a range scrolled out of sight gives an empty array, not a null one.
            SAFEARRAY* array = ::SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(rects.size() * 4));
            if (array == nullptr) return E_OUTOFMEMORY;
            LONG i = 0;
            for (const RECT& r : rects) {
                const double parts[4] = {double(r.left), double(r.top), double(r.right - r.left), double(r.bottom - r.top)};
                for (double part : parts) ::SafeArrayPutElement(array, &i, &part), ++i;
            }
            *rectangles = array;
            return S_OK;
        });
    }
    STDMETHODIMP GetEnclosingElement(IRawElementProviderSimple** element) override;
    STDMETHODIMP GetText(int maxLength, BSTR* text) override {
        if (text == nullptr) return E_POINTER;
        *text = nullptr;
        // -1 means no limit; anything lower is refused.
        if (maxLength < -1) return E_INVALIDARG;
        return OnBox(box_, [&](textview::TextView& view) {
            if ((::GetWindowLongPtrW(box_, GWL_STYLE) & ES_PASSWORD) != 0) return E_ACCESSDENIED;
            const TextSpan span = Span(view);
            // For a range of 40 characters a limit of 10 gives 10, -1 gives 40, and 0 gives an
            // empty string.
            const int n = maxLength < 0 ? span.end - span.start : std::min(maxLength, span.end - span.start);
            return BstrOut(std::u16string_view(view.Layout().Text()).substr(static_cast<std::size_t>(span.start),
                                                                             static_cast<std::size_t>(n)),
                           text);
        });
    }
    STDMETHODIMP Move(automation::UiaTextUnit unit, int count, int* moved) override {
        if (moved == nullptr) return E_POINTER;
        *moved = 0;
        // span_ itself is moved. If the box cannot be reached, both the range and the reported
        // count of zero stay as they were.
        return OnBox(box_, [&](textview::TextView& view) {
            *moved = MoveSpan(view.Layout(), static_cast<TextUnit>(unit), span_, count);
            return S_OK;
        });
    }
    STDMETHODIMP MoveEndpointByUnit(automation::TextPatternRangeEndpoint endpoint, automation::UiaTextUnit unit, int count,
                                    int* moved) override {
        if (moved == nullptr) return E_POINTER;
        *moved = 0;
        return OnBox(box_, [&](textview::TextView& view) {
            *moved = MoveSpanEnd(view.Layout(), static_cast<TextUnit>(unit), span_,
                                 endpoint == automation::TextPatternRangeEndpoint_Start, count);
            return S_OK;
        });
    }
    STDMETHODIMP MoveEndpointByRange(automation::TextPatternRangeEndpoint endpoint, automation::ITextRangeProvider* target,
                                     automation::TextPatternRangeEndpoint targetEndpoint) override {
        const BoxRange* other = Ours(target);
        if (other == nullptr || other->box_ != box_) return E_INVALIDARG;
        return OnBox(box_, [&](textview::TextView& view) {
            TextSpan span = Span(view);
            const int to = End(other->Span(view), targetEndpoint);
            if (endpoint == automation::TextPatternRangeEndpoint_Start) {
                // An end that would be passed is taken along, so the range never turns round: {10,
                // 20} with its start moved to 25 becomes {25, 25}.
                span.start = to;
                span.end = std::max(span.end, to);
            } else {
                // The same from the other side: {10, 20} with its end moved to 5 becomes {5, 5}.
                span.end = to;
                span.start = std::min(span.start, to);
            }
            span_ = span;
            return S_OK;
        });
    }
    STDMETHODIMP Select() override {
        return OnBox(box_, [&](textview::TextView& view) {
            const TextSpan span = Span(view);
            // The anchor goes to the start and the caret to the end of the range, as if the user
            // had selected it forward.
            view.SelectForClient(span.start, span.end);
            return S_OK;
        });
    }
    // One selection only, as in an edit box.
    STDMETHODIMP AddToSelection() override { return automation::kInvalidOperation; }
    STDMETHODIMP RemoveFromSelection() override { return automation::kInvalidOperation; }
    STDMETHODIMP ScrollIntoView(BOOL alignToTop) override {
        return OnBox(box_, [&](textview::TextView& view) {
            const TextSpan span = Span(view);
            view.ScrollSpanIntoView(span.start, span.end, alignToTop != FALSE);
            return S_OK;
        });
    }
    STDMETHODIMP GetChildren(SAFEARRAY** children) override {
        if (children == nullptr) return E_POINTER;
        *children = nullptr;
        // No children is answered as an empty array, not as a null pointer.
        return OnBox(box_, [&](textview::TextView&) {
            *children = ::SafeArrayCreateVector(VT_UNKNOWN, 0, 0);
            return *children != nullptr ? S_OK : E_OUTOFMEMORY;
        });
    }

    // On success the marker's reference passes to the VARIANT, and clearing that releases it. On
    // failure the value stays empty.
    static HRESULT NotSupported(VARIANT* value) {
        IUnknown* marker = nullptr;
        if (Api().notSupported == nullptr || FAILED(Api().notSupported(&marker)) || marker == nullptr) return E_FAIL;
        value->vt = VT_UNKNOWN;
        value->punkVal = marker;
        return S_OK;
    }

private:
    ~BoxRange() = default;
    // Clamps for this one use and leaves span_ as it is, so text added back later can bring the
    // old ends into reach again.
    TextSpan Span(const textview::TextView& view) const { return ClampSpan(view.Layout(), span_); }
    static int End(TextSpan span, automation::TextPatternRangeEndpoint endpoint) {
        return endpoint == automation::TextPatternRangeEndpoint_Start ? span.start : span.end;
    }
    // Another range of ours (not counted: the caller holds it), or null.
    static const BoxRange* Ours(automation::ITextRangeProvider* range) {
        if (range == nullptr) return nullptr;
        void* ours = nullptr;
        // A range made by someone else does not know the private id and is turned away here,
        // before the cast to BoxRange that would be wrong for it.
        if (FAILED(range->QueryInterface(kIidBoxRange, &ours)) || ours == nullptr) return nullptr;
        // The untyped pointer is first read as the interface it was given out as, then cast to the
        // class; a direct cast from void* would not adjust the address between the two.
        auto* other = static_cast<BoxRange*>(static_cast<automation::ITextRangeProvider*>(ours));
        other->Release();
        return other;
    }

    HWND box_;
    TextSpan span_;
};

// The box's element, with its Value and Text patterns.
class BoxProvider final : public ComObject<IRawElementProviderSimple, automation::IValueProvider, automation::ITextProvider> {
public:
    // Providers hold nothing but the window handle, so several for one box are interchangeable and
    // a new one is made wherever one is needed.
    explicit BoxProvider(HWND box) : box_(box) {}

    // ---- IRawElementProviderSimple ----
    STDMETHODIMP get_ProviderOptions(ProviderOptions* options) override {
        if (options == nullptr) return E_POINTER;
        *options = ProviderOptions_ServerSideProvider;
        // COM threading is not asked for, so UI Automation may call from a thread of its own
        // choice. OnBox brings such calls over to the box's thread.
        return S_OK;
    }
    STDMETHODIMP GetPatternProvider(PATTERNID id, IUnknown** pattern) override {
        if (pattern == nullptr) return E_POINTER;
        *pattern = nullptr;
        // Each interface has its own IUnknown base, so the cast must name the interface that the
        // client will use the pointer as.
        if (id == automation::kValuePattern) *pattern = static_cast<automation::IValueProvider*>(this);
        else if (id == automation::kTextPattern) *pattern = static_cast<automation::ITextProvider*>(this);
        if (*pattern != nullptr) AddRef();
        return ViewOf(box_) != nullptr ? S_OK : automation::kElementNotAvailable;
    }
    STDMETHODIMP GetPropertyValue(PROPERTYID id, VARIANT* value) override {
        if (value == nullptr) return E_POINTER;
        ::VariantInit(value);
        return OnBox(box_, [&](textview::TextView& view) {
            const LONG_PTR style = ::GetWindowLongPtrW(box_, GWL_STYLE);
            const auto boolean = [&](bool b) {
                value->vt = VT_BOOL;
                value->boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
                return S_OK;
            };
            switch (id) {
            case automation::kControlTypeProperty:
                value->vt = VT_I4;
                value->lVal = automation::kEditControlType;
                return S_OK;
            case automation::kNameProperty: {
                const std::wstring label = textview::BoxLabel(box_);
                // With no label the value stays empty, and success with an empty value means the
                // provider has no answer of its own.
                if (label.empty()) return S_OK;
                value->vt = VT_BSTR;
                value->bstrVal = ::SysAllocStringLen(label.data(), static_cast<UINT>(label.size()));
                // The type goes back to empty when memory runs out, so that the client is not
                // handed a string type with no string behind it.
                return value->bstrVal != nullptr ? S_OK : (value->vt = VT_EMPTY, E_OUTOFMEMORY);
            }
            case automation::kClassNameProperty:
                value->vt = VT_BSTR;
                value->bstrVal = ::SysAllocString(kTextViewClass);
                return value->bstrVal != nullptr ? S_OK : (value->vt = VT_EMPTY, E_OUTOFMEMORY);
            case automation::kIsKeyboardFocusableProperty: return boolean(::IsWindowEnabled(box_) != FALSE);
            case automation::kHasKeyboardFocusProperty: return boolean(view.HasFocus());
            case automation::kIsPasswordProperty: return boolean((style & ES_PASSWORD) != 0);
            case automation::kIsValuePatternAvailableProperty:
            case automation::kIsTextPatternAvailableProperty: return boolean(true);
            case automation::kValueIsReadOnlyProperty: return boolean(view.IsReadOnly());
            case automation::kValueProperty:
                // A password is left out without an error here, while get_Value and GetText refuse
                // it with access denied.
                if ((style & ES_PASSWORD) != 0) return S_OK;
                value->vt = VT_BSTR;
                value->bstrVal = Bstr(view.Layout().Text());
                return value->bstrVal != nullptr ? S_OK : (value->vt = VT_EMPTY, E_OUTOFMEMORY);
            default: return S_OK;  // the host's element answers the rest from the window
            }
        });
    }
    STDMETHODIMP get_HostRawElementProvider(IRawElementProviderSimple** host) override {
        if (host == nullptr) return E_POINTER;
        *host = nullptr;
        if (ViewOf(box_) == nullptr) return automation::kElementNotAvailable;
        // The host provider supplies what the system knows of the window itself. Without the
        // library's function the answer is success with a null host.
        return Api().hostProvider != nullptr ? Api().hostProvider(box_, host) : S_OK;
    }

    // ---- IValueProvider ----
    STDMETHODIMP SetValue(LPCWSTR text) override {
        if (text == nullptr) return E_INVALIDARG;
        const std::u16string value(reinterpret_cast<const char16_t*>(text));
        return OnBox(box_, [&](textview::TextView& view) {
            // The checks are made on the box's thread, just before the change. WM_SETTEXT has no
            // such checks; they apply to clients' edits.
            if (view.IsReadOnly() || !::IsWindowEnabled(box_)) return automation::kElementNotEnabled;
            view.SetValueForClient(value);
            return S_OK;
        });
    }
    STDMETHODIMP get_Value(BSTR* text) override {
        if (text == nullptr) return E_POINTER;
        *text = nullptr;
        return OnBox(box_, [&](textview::TextView& view) {
            if ((::GetWindowLongPtrW(box_, GWL_STYLE) & ES_PASSWORD) != 0) return E_ACCESSDENIED;
            return BstrOut(view.Layout().Text(), text);
        });
    }
    STDMETHODIMP get_IsReadOnly(BOOL* readOnly) override {
        if (readOnly == nullptr) return E_POINTER;
        *readOnly = FALSE;
        return OnBox(box_, [&](textview::TextView& view) {
            *readOnly = view.IsReadOnly() ? TRUE : FALSE;
            return S_OK;
        });
    }

    // ---- ITextProvider ----
    STDMETHODIMP GetSelection(SAFEARRAY** ranges) override {
        return Ranges(ranges, [](textview::TextView& view) {
            // The caret can stand before the anchor: anchor 20 and caret 5 give {5, 20}, so the
            // direction of the selection is not passed on. With nothing selected the range is
            // empty and marks the caret.
            const int a = view.AnchorOffset(), c = view.CaretOffset();
            return TextSpan{std::min(a, c), std::max(a, c)};
        });
    }
    STDMETHODIMP GetVisibleRanges(SAFEARRAY** ranges) override {
        return Ranges(ranges, [](textview::TextView& view) {
            const auto [start, end] = view.VisibleSpan();
            return TextSpan{start, end};
        });
    }
    STDMETHODIMP RangeFromChild(IRawElementProviderSimple*, automation::ITextRangeProvider** range) override {
        if (range == nullptr) return E_POINTER;
        *range = nullptr;
        return E_INVALIDARG;  // the box has no children
    }
    STDMETHODIMP RangeFromPoint(automation::UiaPoint point, automation::ITextRangeProvider** range) override {
        if (range == nullptr) return E_POINTER;
        *range = nullptr;
        return OnBox(box_, [&](textview::TextView& view) {
            // The client sends screen coordinates as fractions; they are cut to whole pixels. The
            // answer is an empty range at the place found.
            const int at = view.OffsetAtScreenPoint(POINT{static_cast<LONG>(point.x), static_cast<LONG>(point.y)});
            *range = BoxRange::Make(box_, {at, at});
            return *range != nullptr ? S_OK : E_OUTOFMEMORY;
        });
    }
    STDMETHODIMP get_DocumentRange(automation::ITextRangeProvider** range) override {
        if (range == nullptr) return E_POINTER;
        *range = nullptr;
        // The end is the length at this moment. Text added later is not covered, because clamping
        // can shorten a range but not stretch it.
        return OnBox(box_, [&](textview::TextView& view) {
            *range = BoxRange::Make(box_, {0, view.Layout().Length()});
            return *range != nullptr ? S_OK : E_OUTOFMEMORY;
        });
    }
    STDMETHODIMP get_SupportedTextSelection(automation::SupportedTextSelection* supported) override {
        if (supported == nullptr) return E_POINTER;
        *supported = automation::SupportedTextSelection_Single;
        return S_OK;
    }

private:
    ~BoxProvider() = default;
    // An array of one range.
    HRESULT Ranges(SAFEARRAY** ranges, const std::function<TextSpan(textview::TextView&)>& which) {
        if (ranges == nullptr) return E_POINTER;
        *ranges = nullptr;
        // `which` is run here, on the box's thread, because it reads the selection or the scroll
        // position.
        return OnBox(box_, [&](textview::TextView& view) {
            automation::ITextRangeProvider* range = BoxRange::Make(box_, which(view));
            if (range == nullptr) return E_OUTOFMEMORY;
            SAFEARRAY* array = ::SafeArrayCreateVector(VT_UNKNOWN, 0, 1);
            LONG i = 0;
            // The array takes a reference of its own.
            const HRESULT put = array != nullptr ? ::SafeArrayPutElement(array, &i, range) : E_OUTOFMEMORY;
            // Our own reference is dropped on success and failure alike: the array keeps the range
            // alive if it took it, and otherwise the range is freed here.
            range->Release();
            if (FAILED(put)) {
                if (array != nullptr) ::SafeArrayDestroy(array);
                return put;
            }
            *ranges = array;
            return S_OK;
        });
    }

    HWND box_;
};

// Stands after BoxProvider because creating one needs the complete class.
STDMETHODIMP BoxRange::GetEnclosingElement(IRawElementProviderSimple** element) {
    if (element == nullptr) return E_POINTER;
    *element = nullptr;
    if (ViewOf(box_) == nullptr) return automation::kElementNotAvailable;
    *element = new (std::nothrow) BoxProvider(box_);
    return *element != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

namespace automation {

// The caller gets one reference and must release it; null for a window that is not a long-text box
// or when there is no memory.
IRawElementProviderSimple* ProviderOf(HWND box) {
    if (ViewOf(box) == nullptr) return nullptr;
    return new (std::nothrow) BoxProvider(box);
}

bool Available() { return Api().loaded; }

}  // namespace automation

namespace textview {

// Without the library the request gets the system's default answer, and clients still have the
// older accessibility object.
LRESULT TextView::OnGetAutomationObject(WPARAM flags, LPARAM objectId) {
    if (!Api().loaded) return ::DefWindowProcW(hwnd_, WM_GETOBJECT, flags, objectId);
    static thread_local const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)com;
    IRawElementProviderSimple* provider = new (std::nothrow) BoxProvider(hwnd_);
    if (provider == nullptr) return ::DefWindowProcW(hwnd_, WM_GETOBJECT, flags, objectId);
    // From now on FlushAnnouncements passes changes on to RaiseAutomationEvents, and
    // DisconnectAutomation has something to undo.
    automationAnswered_ = true;
    const LRESULT result = Api().returnProvider(hwnd_, flags, objectId, provider);
    // The library holds a reference of its own if it keeps the provider, so the one from creation
    // is given back.
    provider->Release();
    return result;
}

LRESULT TextView::OnAutomationCall(WPARAM call) {
    const BoxCall* found = nullptr;
    {
        std::lock_guard<std::mutex> lock(callsMutex);
        const auto at = calls.find(call);
        // An unknown number is one whose caller has given up, or one that was never handed out.
        // Nothing is run for it.
        if (at == calls.end()) return static_cast<LRESULT>(static_cast<DWORD>(E_INVALIDARG));
        found = at->second.call;
        // Set under the same lock as the search, so a caller that times out either removes the
        // entry before this point or sees that it must wait.
        at->second.running = true;
    }
    // Run without the lock. The function object stays alive, because its owner in OnBox waits
    // until `running` is false again.
    const HRESULT result = (*found)(*this);
    {
        std::lock_guard<std::mutex> lock(callsMutex);
        // The entry is still there, since OnBox does not erase it while it is running; the lookup
        // finds it and does not add a new one.
        calls[call].running = false;
    }
    // Several threads may be waiting on the one condition variable, so all are woken and each
    // looks at its own entry.
    callDone.notify_all();
    return static_cast<LRESULT>(static_cast<DWORD>(result));
}

// Whether a client listens is asked at each call, before a provider is made. If both the text and
// the selection changed, the text event goes first and both share the provider.
void TextView::RaiseAutomationEvents(bool textChanged, bool selectionChanged) {
    const UiaApi& api = Api();
    if (api.raiseEvent == nullptr || api.clientsListening == nullptr || !api.clientsListening()) return;
    IRawElementProviderSimple* provider = new (std::nothrow) BoxProvider(hwnd_);
    if (provider == nullptr) return;
    if (textChanged) api.raiseEvent(provider, automation::kTextChangedEvent);
    if (selectionChanged) api.raiseEvent(provider, automation::kTextSelectionChangedEvent);
    provider->Release();
}

void TextView::DisconnectAutomation() {
    // Tells UI Automation the window's providers are gone, as the system's controls do.
    if (automationAnswered_ && Api().returnProvider != nullptr) Api().returnProvider(hwnd_, 0, 0, nullptr);
    // Cleared so that a second call does nothing and later changes raise no events for a window
    // that is going away.
    automationAnswered_ = false;
}

// Forgets the kept x before selecting, as a mouse click does.
void TextView::SelectForClient(int anchor, int caret) {
    keptX_ = -1;
    Select(anchor, caret);
}

void TextView::SetValueForClient(std::u16string text) {
    // The whole text is made the selection and then replaced, so a client's new value goes in as
    // an edit that can be undone, not as a fresh text through SetText.
    anchor_ = 0;
    caret_ = layout_.Length();
    ReplaceSelection(std::move(text), false, true, true);
}

std::vector<RECT> TextView::SpanRects(int start, int end) const {
    std::vector<RECT> rects;
    start = std::clamp(start, 0, layout_.Length());
    // The start is clamped first because it is the lower bound here: a range with its ends
    // reversed becomes empty at its start.
    end = std::clamp(end, start, layout_.Length());
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    const int last = std::min(layout_.LineCount() - 1, first_ + VisibleLines());
    // Starts at the first line on the screen, so lines above it cost nothing. `<= end` lets an
    // empty range at the very start of a line reach that line.
    for (int line = std::max(first_, layout_.LineOf(start)); line <= last && layout_.LineStart(line) <= end; ++line) {
        const int from = std::max(start, layout_.LineStart(line)), to = std::min(end, layout_.LineEnd(line));
        // Skips lines where a range with text covers nothing: {4, 10} has no part on a line that
        // starts at 10. An empty range is kept and marks one place; from > to means the line ends
        // before the range begins.
        if (from > to || (from == to && start != end)) continue;
        const int top = (line - first_) * lineHeight_;
        if (top >= client.bottom) break;
        RECT r{marginLeft_ + layout_.XOf(from), top, marginLeft_ + layout_.XOf(to), top + lineHeight_};
        if (r.right <= r.left) r.right = r.left + 1;  // an empty range: the caret's place
        ::MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
        rects.push_back(r);
    }
    return rects;
}

int TextView::OffsetAtScreenPoint(POINT at) const {
    ::ScreenToClient(hwnd_, &at);
    return OffsetAtPoint(at.x, at.y);
}

std::pair<int, int> TextView::VisibleSpan() const {
    const int last = std::min(layout_.LineCount() - 1, first_ + VisibleLines() - 1);
    return {layout_.LineStart(first_), layout_.LineEnd(last)};
}

void TextView::ScrollSpanIntoView(int start, int end, bool toTop) {
    start = std::clamp(start, 0, layout_.Length());
    end = std::clamp(end, start, layout_.Length());
    ScrollTo(toTop ? layout_.LineOf(start) : layout_.LineOf(end) - VisibleLines() + 1);
}

}  // namespace textview

}  // namespace win32
