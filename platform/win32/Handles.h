// Scoped owners for Windows handles: each closes what it owns and knows which value means
// "no handle" for its type (null for most, INVALID_HANDLE_VALUE for files and find handles).
//
//   win32::unique_hkey key;
//   if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) == ERROR_SUCCESS) use(key.get());
//
// Taking the address (`&h` or `h.put()`) closes what is held first, so an owner can be refilled
// by an out-parameter without leaking. Closing never disturbs GetLastError, so a failure's code
// survives the cleanup that runs while it is being reported.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <commctrl.h>

#include <cstddef>
#include <memory>
#include <utility>

namespace win32 {

// Runs on scope exit and leaves GetLastError as it found it.
class last_error_keeper {
public:
    last_error_keeper() noexcept : error_(::GetLastError()) {}
    ~last_error_keeper() { ::SetLastError(error_); }
    last_error_keeper(const last_error_keeper&) = delete;
    last_error_keeper& operator=(const last_error_keeper&) = delete;

private:
    DWORD error_;
};

// Traits: `type`, `invalid()` (the value that owns nothing) and `close(h)` (called only for a
// value other than invalid()).
template <typename Traits>
class unique_any {
public:
    using pointer = typename Traits::type;

    unique_any() noexcept : h_(Traits::invalid()) {}
    explicit unique_any(pointer h) noexcept : h_(h) {}
    unique_any(unique_any&& other) noexcept : h_(other.release()) {}
    unique_any& operator=(unique_any&& other) noexcept {
        if (this != std::addressof(other)) reset(other.release());
        return *this;
    }
    unique_any(const unique_any&) = delete;
    unique_any& operator=(const unique_any&) = delete;
    ~unique_any() { reset(); }

    pointer get() const noexcept { return h_; }
    bool is_valid() const noexcept { return h_ != Traits::invalid(); }
    explicit operator bool() const noexcept { return is_valid(); }

    // Closes what is held and takes ownership of `h`.
    void reset(pointer h = Traits::invalid()) noexcept {
        pointer old = std::exchange(h_, h);
        if (old != Traits::invalid()) {
            last_error_keeper keep;
            Traits::close(old);
        }
    }

    // Gives up ownership without closing.
    [[nodiscard]] pointer release() noexcept { return std::exchange(h_, Traits::invalid()); }

    // For out-parameters: closes what is held, then hands out the slot.
    pointer* put() noexcept {
        reset();
        return &h_;
    }
    pointer* operator&() noexcept { return put(); }

    void swap(unique_any& other) noexcept { std::swap(h_, other.h_); }
    friend void swap(unique_any& a, unique_any& b) noexcept { a.swap(b); }

private:
    pointer h_;
};

namespace detail {

template <typename T, auto Close>
struct null_traits {
    using type = T;
    static constexpr T invalid() noexcept { return nullptr; }
    static void close(T h) noexcept { Close(h); }
};

template <auto Close>
struct invalid_value_traits {
    using type = HANDLE;
    static HANDLE invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(HANDLE h) noexcept { Close(h); }
};

inline void close_handle(HANDLE h) noexcept { ::CloseHandle(h); }
inline void find_close(HANDLE h) noexcept { ::FindClose(h); }
inline void reg_close_key(HKEY h) noexcept { ::RegCloseKey(h); }
inline void free_library(HMODULE h) noexcept { ::FreeLibrary(h); }
inline void destroy_window(HWND h) noexcept { ::DestroyWindow(h); }
inline void destroy_menu(HMENU h) noexcept { ::DestroyMenu(h); }
inline void destroy_icon(HICON h) noexcept { ::DestroyIcon(h); }
inline void destroy_cursor(HCURSOR h) noexcept { ::DestroyCursor(h); }
inline void destroy_accel(HACCEL h) noexcept { ::DestroyAcceleratorTable(h); }
inline void destroy_image_list(HIMAGELIST h) noexcept { ::ImageList_Destroy(h); }
inline void delete_dc(HDC h) noexcept { ::DeleteDC(h); }
template <typename T>
inline void delete_object(T h) noexcept {
    ::DeleteObject(h);
}
inline void local_free(HLOCAL h) noexcept { ::LocalFree(h); }
inline void global_free(HGLOBAL h) noexcept { ::GlobalFree(h); }
inline void co_task_mem_free(void* p) noexcept { ::CoTaskMemFree(p); }

}  // namespace detail

// Kernel objects whose "none" is null: processes, threads, events, mutexes.
using unique_handle = unique_any<detail::null_traits<HANDLE, detail::close_handle>>;
// Kernel objects whose "none" is INVALID_HANDLE_VALUE: CreateFileW's result.
using unique_hfile = unique_any<detail::invalid_value_traits<detail::close_handle>>;
// FindFirstFileW's result.
using unique_hfind = unique_any<detail::invalid_value_traits<detail::find_close>>;
// Keys we opened or created; never wrap a predefined root such as HKEY_CURRENT_USER.
using unique_hkey = unique_any<detail::null_traits<HKEY, detail::reg_close_key>>;
// LoadLibraryW's result.
using unique_hmodule = unique_any<detail::null_traits<HMODULE, detail::free_library>>;
using unique_hwnd = unique_any<detail::null_traits<HWND, detail::destroy_window>>;
// A menu not attached to a window (a window destroys its own menu bar).
using unique_hmenu = unique_any<detail::null_traits<HMENU, detail::destroy_menu>>;
// Icons we created or loaded with LR_DEFAULTCOLOR sizes; shared icons (LR_SHARED) need no owner.
using unique_hicon = unique_any<detail::null_traits<HICON, detail::destroy_icon>>;
using unique_hcursor = unique_any<detail::null_traits<HCURSOR, detail::destroy_cursor>>;
using unique_haccel = unique_any<detail::null_traits<HACCEL, detail::destroy_accel>>;
using unique_himagelist = unique_any<detail::null_traits<HIMAGELIST, detail::destroy_image_list>>;
// A memory DC from CreateCompatibleDC (not GetDC's: see unique_window_dc).
using unique_hdc = unique_any<detail::null_traits<HDC, detail::delete_dc>>;
using unique_hfont = unique_any<detail::null_traits<HFONT, detail::delete_object<HFONT>>>;
using unique_hbrush = unique_any<detail::null_traits<HBRUSH, detail::delete_object<HBRUSH>>>;
using unique_hpen = unique_any<detail::null_traits<HPEN, detail::delete_object<HPEN>>>;
using unique_hbitmap = unique_any<detail::null_traits<HBITMAP, detail::delete_object<HBITMAP>>>;
using unique_hrgn = unique_any<detail::null_traits<HRGN, detail::delete_object<HRGN>>>;
using unique_hlocal = unique_any<detail::null_traits<HLOCAL, detail::local_free>>;
using unique_hglobal = unique_any<detail::null_traits<HGLOBAL, detail::global_free>>;
// Memory the shell hands out with CoTaskMemAlloc (SHGetKnownFolderPath's path, say).
template <typename T>
using unique_cotaskmem_ptr = unique_any<detail::null_traits<T*, detail::co_task_mem_free>>;
using unique_cotaskmem_string = unique_cotaskmem_ptr<wchar_t>;

// GetDC's result belongs to a window and goes back with ReleaseDC.
class unique_window_dc {
public:
    unique_window_dc() noexcept = default;
    explicit unique_window_dc(HWND hwnd) noexcept : hwnd_(hwnd), hdc_(::GetDC(hwnd)) {}
    unique_window_dc(unique_window_dc&& other) noexcept
            : hwnd_(std::exchange(other.hwnd_, nullptr)), hdc_(std::exchange(other.hdc_, nullptr)) {}
    unique_window_dc& operator=(unique_window_dc&& other) noexcept {
        if (this != &other) {
            reset();
            hwnd_ = std::exchange(other.hwnd_, nullptr);
            hdc_ = std::exchange(other.hdc_, nullptr);
        }
        return *this;
    }
    unique_window_dc(const unique_window_dc&) = delete;
    unique_window_dc& operator=(const unique_window_dc&) = delete;
    ~unique_window_dc() { reset(); }

    HDC get() const noexcept { return hdc_; }
    explicit operator bool() const noexcept { return hdc_ != nullptr; }
    void reset() noexcept {
        if (hdc_ != nullptr) {
            last_error_keeper keep;
            ::ReleaseDC(hwnd_, hdc_);
        }
        hdc_ = nullptr;
        hwnd_ = nullptr;
    }

private:
    HWND hwnd_ = nullptr;
    HDC hdc_ = nullptr;
};

// Puts a GDI object into a DC for a scope and puts the previous one back.
class scoped_select_object {
public:
    scoped_select_object(HDC hdc, HGDIOBJ obj) noexcept
            : hdc_(hdc), previous_(obj != nullptr ? ::SelectObject(hdc, obj) : nullptr) {}
    scoped_select_object(const scoped_select_object&) = delete;
    scoped_select_object& operator=(const scoped_select_object&) = delete;
    ~scoped_select_object() {
        if (previous_ != nullptr && previous_ != HGDI_ERROR) {
            last_error_keeper keep;
            ::SelectObject(hdc_, previous_);
        }
    }

private:
    HDC hdc_;
    HGDIOBJ previous_;
};

// COM for the calling thread, for a scope; uninitialises only when the start succeeded
// (S_FALSE, "already started", counts and must be balanced too).
class scoped_com_init {
public:
    explicit scoped_com_init(DWORD model = COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE) noexcept
            : hr_(::CoInitializeEx(nullptr, model)) {}
    scoped_com_init(const scoped_com_init&) = delete;
    scoped_com_init& operator=(const scoped_com_init&) = delete;
    ~scoped_com_init() {
        if (SUCCEEDED(hr_)) {
            last_error_keeper keep;
            ::CoUninitialize();
        }
    }
    bool ok() const noexcept { return SUCCEEDED(hr_); }
    HRESULT result() const noexcept { return hr_; }

private:
    HRESULT hr_;
};

// An owning COM interface pointer. `put()` / `put_void()` release what is held first, for
// CoCreateInstance and QueryInterface out-parameters.
template <typename T>
class com_ptr {
public:
    com_ptr() noexcept = default;
    com_ptr(std::nullptr_t) noexcept {}
    com_ptr(const com_ptr& other) noexcept : p_(other.p_) {
        if (p_ != nullptr) p_->AddRef();
    }
    com_ptr(com_ptr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    com_ptr& operator=(com_ptr other) noexcept {
        swap(other);
        return *this;
    }
    ~com_ptr() { reset(); }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

    void reset() noexcept {
        if (T* old = std::exchange(p_, nullptr)) {
            last_error_keeper keep;
            old->Release();
        }
    }
    // Takes ownership of a pointer whose reference was already counted for us.
    void attach(T* p) noexcept {
        reset();
        p_ = p;
    }
    [[nodiscard]] T* detach() noexcept { return std::exchange(p_, nullptr); }
    T** put() noexcept {
        reset();
        return &p_;
    }
    void** put_void() noexcept { return reinterpret_cast<void**>(put()); }

    // Asks for another interface of the same object; empty when the object lacks it.
    template <typename U>
    com_ptr<U> query() const noexcept {
        com_ptr<U> result;
        if (p_ != nullptr) p_->QueryInterface(__uuidof(U), result.put_void());
        return result;
    }

    void swap(com_ptr& other) noexcept { std::swap(p_, other.p_); }

private:
    T* p_ = nullptr;
};

}  // namespace win32
