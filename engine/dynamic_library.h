#pragma once
// A system library opened with dlopen when first needed rather than linked, and its functions
// bound one by one into a table (ui/sdl/sdl_library.h, platform/curl_library.h). Header only: the
// libraries that use it link the loader themselves.
#include <dlfcn.h>

#include <string>

namespace engine::dynamic_library {

// Every symbol bound now; never closed by the callers, which keep it for the process. Null, with
// the loader's reason in `why`, when it cannot be opened.
inline void* Open(const std::string& soname, std::string& why) {
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        why = error ? error : "cannot load " + soname;
    }
    return handle;
}

// Points `slot` at the function `name`; the first name missing is kept in `why`.
template <typename F>
bool Bind(void* handle, F& slot, const char* name, const std::string& soname, std::string& why) {
    slot = reinterpret_cast<F>(dlsym(handle, name));
    if (!slot && why.empty()) why = soname + " lacks " + name;
    return slot != nullptr;
}

}  // namespace engine::dynamic_library
