// The IUnknown of the objects the toolkit hands to accessibility clients, written once: one
// reference count, and QueryInterface answering the interfaces the object derives from.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <atomic>

namespace win32 {

// The interface ids an interface answers to besides IUnknown: its own, and those of the
// interfaces it extends. Each interface a ComObject derives from has one.
template <class Interface>
struct ComIds;

template <>
struct ComIds<IAccessible> {
    static inline const IID ids[] = {__uuidof(IDispatch), __uuidof(IAccessible)};
};

template <>
struct ComIds<IOleWindow> {
    static inline const IID ids[] = {__uuidof(IOleWindow)};
};

// An object of ours behind `First` and `Others`; IUnknown is `First`'s, for one identity. Made with
// one reference, which its maker hands on; the last Release deletes it.
template <class First, class... Others>
class ComObject : public First, public Others... {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (iid == __uuidof(IUnknown)) *out = static_cast<First*>(this);
        else (void)(Answer<First>(iid, out) || (Answer<Others>(iid, out) || ...));
        if (*out == nullptr) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

protected:
    virtual ~ComObject() = default;

private:
    template <class Interface>
    bool Answer(REFIID iid, void** out) {
        for (const IID& id : ComIds<Interface>::ids) {
            if (iid == id) {
                *out = static_cast<Interface*>(this);
                return true;
            }
        }
        return false;
    }

    std::atomic<ULONG> references_{1};
};

// An IAccessible of ours: clients call its methods directly, never through IDispatch.
template <class... Others>
class AccessibleObject : public ComObject<IAccessible, Others...> {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info != nullptr) *info = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
};

}  // namespace win32
