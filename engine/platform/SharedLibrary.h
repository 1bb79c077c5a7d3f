#pragma once
// SharedLibrary: a library opened at run time rather than linked, so a process
// that never needs it (a headless run never plays sound nor fetches a page)
// never pays for loading it. It stays open for the life of the process.
#include <dlfcn.h>

#include <initializer_list>
#include <string>

namespace qm {

class SharedLibrary {
public:
    /// Opens the first of `names` that loads. `what` names the library in errors ("sound library").
    SharedLibrary(std::initializer_list<const char*> names, std::string what);

    bool IsOpen() const { return handle_ != nullptr; }
    /// Points `f` at `symbol`; false when the library is not open or lacks it. The first failure
    /// becomes the error.
    template <class F> bool Bind(F& f, const char* symbol)
    {
        f = handle_ ? reinterpret_cast<F>(dlsym(handle_, symbol)) : nullptr;
        if (!f && error_.empty()) error_ = "the " + what_ + " has no " + symbol;
        return f != nullptr;
    }
    /// Why it did not open, or the first symbol it lacked; empty when all is well.
    const std::string& Error() const { return error_; }

private:
    void* handle_ = nullptr;
    std::string what_, error_;
};

} // namespace qm
