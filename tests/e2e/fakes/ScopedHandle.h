// One owner for a kernel handle: closed once, by the owner, whatever path the code takes.
#pragma once

#include <windows.h>

#include <utility>

namespace qovix_e2e {

// `Invalid` is what the API that made the handle answers on failure: INVALID_HANDLE_VALUE for
// CreateFileW, nullptr for OpenProcess and most others.
template <HANDLE (*Invalid)()>
class BasicHandle {
public:
    BasicHandle() = default;
    explicit BasicHandle(HANDLE h) : h_(h) {}
    BasicHandle(const BasicHandle&) = delete;
    BasicHandle& operator=(const BasicHandle&) = delete;
    BasicHandle(BasicHandle&& other) noexcept : h_(std::exchange(other.h_, Invalid())) {}
    BasicHandle& operator=(BasicHandle&& other) noexcept {
        if (this != &other) {
            Close();
            h_ = std::exchange(other.h_, Invalid());
        }
        return *this;
    }
    ~BasicHandle() { Close(); }

    HANDLE get() const { return h_; }
    explicit operator bool() const { return h_ != Invalid() && h_ != nullptr; }
    void Close() {
        if (*this) {
            const DWORD error = GetLastError();  // closing must not hide why a call failed
            CloseHandle(h_);
            SetLastError(error);
        }
        h_ = Invalid();
    }

private:
    HANDLE h_ = Invalid();
};

inline HANDLE NullHandle() { return nullptr; }
inline HANDLE InvalidFileHandle() { return INVALID_HANDLE_VALUE; }

using Handle = BasicHandle<NullHandle>;
using FileHandle = BasicHandle<InvalidFileHandle>;

}  // namespace qovix_e2e
