// The chart as accessibility clients read it. The bars are simple children (ids 1..n in the order
// the model gives for reading), named by their periods, valued by their figures, each where it
// stands on the screen; the chart itself is a chart named as the model names it. What concerns
// the window itself (its parent, its place, its state, the focus) the system's own proxy for the
// window answers, so the chart sits in the window tree as any control does.
#include "platform/win32/toolkit/ChartAccessible.h"

#include <string>

#include "platform/win32/Text.h"
#include "platform/win32/toolkit/ComObject.h"

namespace win32 {

namespace {

HRESULT PutText(const std::string& utf8, BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (utf8.empty()) return S_FALSE;
    const std::wstring wide = Utf8ToWide(utf8);
    *out = ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

void PutChild(VARIANT* out, long child) {
    out->vt = VT_I4;
    out->lVal = child;
}

class ChartAccessible final : public AccessibleObject<> {
public:
    explicit ChartAccessible(ChartAccessSource& source, IAccessible* proxy) : source_(&source), proxy_(proxy) {}

    void Disconnect() {
        source_ = nullptr;
        if (proxy_ != nullptr) proxy_->Release();
        proxy_ = nullptr;
    }

    // IAccessible
    STDMETHODIMP get_accParent(IDispatch** parent) override {
        if (!Alive()) return RPC_E_DISCONNECTED;
        return proxy_->get_accParent(parent);
    }
    STDMETHODIMP get_accChildCount(long* count) override {
        if (count == nullptr) return E_POINTER;
        if (!Alive()) return RPC_E_DISCONNECTED;
        *count = static_cast<long>(source_->Model().Bars().size());
        return S_OK;
    }
    STDMETHODIMP get_accChild(VARIANT child, IDispatch** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (!Alive()) return RPC_E_DISCONNECTED;
        // The bars are simple elements: the chart answers for them.
        return Bar(child) != nullptr ? S_FALSE : E_INVALIDARG;
    }
    STDMETHODIMP get_accName(VARIANT child, BSTR* out) override {
        if (!Alive()) return RPC_E_DISCONNECTED;
        if (IsSelf(child)) return PutText(source_->Model().AccessibleName(), out);
        const ui::ChartBar* bar = Bar(child);
        return bar != nullptr ? PutText(bar->label, out) : E_INVALIDARG;
    }
    STDMETHODIMP get_accValue(VARIANT child, BSTR* out) override {
        if (!Alive()) return RPC_E_DISCONNECTED;
        // The chart's own value is what it says in place of bars, when it has none.
        if (IsSelf(child)) return PutText(source_->Model().Bars().empty() ? source_->Model().EmptyText() : std::string(), out);
        const ui::ChartBar* bar = Bar(child);
        return bar != nullptr ? PutText(bar->figure, out) : E_INVALIDARG;
    }
    STDMETHODIMP get_accDescription(VARIANT child, BSTR* out) override {
        if (!Alive()) return RPC_E_DISCONNECTED;
        if (IsSelf(child)) return PutText(source_->Model().Description(), out);
        return Bar(child) != nullptr ? PutText(std::string(), out) : E_INVALIDARG;
    }
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override {
        if (role == nullptr) return E_POINTER;
        ::VariantInit(role);
        if (!Alive()) return RPC_E_DISCONNECTED;
        // A bar stands for one row of the list of the same figures, in the same order.
        if (IsSelf(child)) PutChild(role, ROLE_SYSTEM_CHART);
        else if (Bar(child) != nullptr) PutChild(role, ROLE_SYSTEM_LISTITEM);
        else return E_INVALIDARG;
        return S_OK;
    }
    STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override {
        if (state == nullptr) return E_POINTER;
        ::VariantInit(state);
        if (!Alive()) return RPC_E_DISCONNECTED;
        if (IsSelf(child)) {
            const HRESULT hr = proxy_->get_accState(child, state);
            if (SUCCEEDED(hr) && state->vt == VT_I4) state->lVal |= STATE_SYSTEM_READONLY;
            return hr;
        }
        const int index = IndexOf(child);
        if (index < 0) return E_INVALIDARG;
        long flags = STATE_SYSTEM_READONLY;
        const RECT r = source_->BarRect(index);
        if (r.right <= r.left || r.bottom <= r.top || !::IsWindowVisible(source_->Window())) flags |= STATE_SYSTEM_INVISIBLE;
        PutChild(state, flags);
        return S_OK;
    }
    STDMETHODIMP get_accHelp(VARIANT child, BSTR* out) override { return NoText(child, out); }
    STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        if (file != nullptr) *file = nullptr;
        if (topic != nullptr) *topic = 0;
        if (!Alive()) return RPC_E_DISCONNECTED;
        return IsSelf(child) || Bar(child) != nullptr ? S_FALSE : E_INVALIDARG;
    }
    STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* out) override { return NoText(child, out); }
    STDMETHODIMP get_accFocus(VARIANT* focus) override {
        if (!Alive()) return RPC_E_DISCONNECTED;
        return proxy_->get_accFocus(focus);
    }
    STDMETHODIMP get_accSelection(VARIANT* selection) override {
        if (selection == nullptr) return E_POINTER;
        ::VariantInit(selection);
        return Alive() ? S_FALSE : RPC_E_DISCONNECTED;
    }
    STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* out) override { return NoText(child, out); }
    STDMETHODIMP accSelect(long flags, VARIANT child) override {
        if (!Alive()) return RPC_E_DISCONNECTED;
        if (IsSelf(child)) return proxy_->accSelect(flags, child);
        return Bar(child) != nullptr ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
    }
    STDMETHODIMP accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
        *left = *top = *width = *height = 0;
        if (!Alive()) return RPC_E_DISCONNECTED;
        if (IsSelf(child)) return proxy_->accLocation(left, top, width, height, child);
        const int index = IndexOf(child);
        if (index < 0) return E_INVALIDARG;
        RECT r = source_->BarRect(index);
        ::MapWindowPoints(source_->Window(), HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    STDMETHODIMP accNavigate(long direction, VARIANT start, VARIANT* end) override {
        if (end == nullptr) return E_POINTER;
        ::VariantInit(end);
        if (!Alive()) return RPC_E_DISCONNECTED;
        const long n = static_cast<long>(source_->Model().Bars().size());
        if (IsSelf(start)) {
            if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
                if (n == 0) return S_FALSE;
                PutChild(end, direction == NAVDIR_FIRSTCHILD ? 1 : n);
                return S_OK;
            }
            return proxy_->accNavigate(direction, start, end);  // the chart among its siblings
        }
        if (Bar(start) == nullptr) return E_INVALIDARG;
        long to = 0;
        switch (direction) {
        case NAVDIR_NEXT: to = start.lVal + 1; break;
        case NAVDIR_PREVIOUS: to = start.lVal - 1; break;
        case NAVDIR_FIRSTCHILD:
        case NAVDIR_LASTCHILD: return E_INVALIDARG;  // a simple element has none
        default: return S_FALSE;
        }
        if (to < 1 || to > n) return S_FALSE;
        PutChild(end, to);
        return S_OK;
    }
    STDMETHODIMP accHitTest(long x, long y, VARIANT* child) override {
        if (child == nullptr) return E_POINTER;
        ::VariantInit(child);
        if (!Alive()) return RPC_E_DISCONNECTED;
        POINT p{x, y};
        ::ScreenToClient(source_->Window(), &p);
        RECT client{};
        ::GetClientRect(source_->Window(), &client);
        if (!::PtInRect(&client, p)) return proxy_->accHitTest(x, y, child);
        const int index = source_->BarAt(p);
        PutChild(child, index >= 0 ? PositionOf(index) : CHILDID_SELF);
        return S_OK;
    }
    STDMETHODIMP accDoDefaultAction(VARIANT child) override {
        if (!Alive()) return RPC_E_DISCONNECTED;
        return IsSelf(child) || Bar(child) != nullptr ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
    }
    STDMETHODIMP put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    bool Alive() const { return source_ != nullptr && proxy_ != nullptr && ::IsWindow(source_->Window()); }
    static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
    // The model's index of the bar a child id names, or -1.
    int IndexOf(const VARIANT& child) const {
        if (child.vt != VT_I4) return -1;
        return source_->Model().BarIndexRead(static_cast<int>(child.lVal));
    }
    const ui::ChartBar* Bar(const VARIANT& child) const {
        return child.vt == VT_I4 ? source_->Model().BarRead(static_cast<int>(child.lVal)) : nullptr;
    }
    long PositionOf(int index) const {
        const int n = static_cast<int>(source_->Model().Bars().size());
        return source_->Model().Order() == ui::ReadOrder::AsDrawn ? index + 1 : n - index;
    }
    HRESULT NoText(const VARIANT& child, BSTR* out) {
        if (out != nullptr) *out = nullptr;
        if (!Alive()) return RPC_E_DISCONNECTED;
        if (out == nullptr) return E_POINTER;
        return IsSelf(child) || Bar(child) != nullptr ? S_FALSE : E_INVALIDARG;
    }

    ~ChartAccessible() override { Disconnect(); }

    ChartAccessSource* source_;
    IAccessible* proxy_;
};

}  // namespace

IAccessible* NewChartAccessible(ChartAccessSource& source) {
    IAccessible* proxy = nullptr;
    if (FAILED(::CreateStdAccessibleObject(source.Window(), OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&proxy))) ||
        proxy == nullptr)
        return nullptr;
    return new ChartAccessible(source, proxy);
}

void DisconnectChartAccessible(IAccessible* accessible) {
    if (accessible != nullptr) static_cast<ChartAccessible*>(accessible)->Disconnect();
}

}  // namespace win32
