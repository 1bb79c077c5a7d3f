/*
 * Opens the first name that loads and stops there; if none does, the error quotes dlerror's latest
 * reason.
 */
#include "engine/platform/SharedLibrary.h"

namespace qm {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names, std::string what) : what_(std::move(what))
{
    for (const char* name : names)
        if ((handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL))) return;
    const char* why = dlerror();
    error_ = "no " + what_ + " (" + (why ? why : "not found") + ")";
}

} // namespace qm
