#include "engine/ui/sdl/sdl_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace engine::sdl {
namespace {

constexpr const char* kSoname = "libSDL2-2.0.so.0";

struct Loaded {
    SdlLibrary library;
    bool ok = false;
    std::string why;
};

template <typename F>
bool Bind(void* handle, F& slot, const char* name, std::string& why) {
    slot = reinterpret_cast<F>(dlsym(handle, name));
    if (!slot && why.empty()) why = std::string(kSoname) + " lacks " + name;
    return slot != nullptr;
}

Loaded LoadOnce() {
    Loaded out;
    // Never closed: SDL keeps threads and the drivers it loaded for the whole process.
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        out.why = error ? error : std::string("cannot load ") + kSoname;
        return out;
    }
    SdlLibrary& l = out.library;
    std::string& why = out.why;
    bool ok = true;
    ok &= Bind(handle, l.CloseAudioDevice, "SDL_CloseAudioDevice", why);
    ok &= Bind(handle, l.CreateRenderer, "SDL_CreateRenderer", why);
    ok &= Bind(handle, l.CreateTexture, "SDL_CreateTexture", why);
    ok &= Bind(handle, l.CreateWindow, "SDL_CreateWindow", why);
    ok &= Bind(handle, l.DestroyRenderer, "SDL_DestroyRenderer", why);
    ok &= Bind(handle, l.DestroyTexture, "SDL_DestroyTexture", why);
    ok &= Bind(handle, l.DestroyWindow, "SDL_DestroyWindow", why);
    ok &= Bind(handle, l.GetDisplayUsableBounds, "SDL_GetDisplayUsableBounds", why);
    ok &= Bind(handle, l.GetError, "SDL_GetError", why);
    ok &= Bind(handle, l.GetMouseState, "SDL_GetMouseState", why);
    ok &= Bind(handle, l.GetRendererInfo, "SDL_GetRendererInfo", why);
    ok &= Bind(handle, l.GetRendererOutputSize, "SDL_GetRendererOutputSize", why);
    ok &= Bind(handle, l.InitSubSystem, "SDL_InitSubSystem", why);
    ok &= Bind(handle, l.OpenAudioDevice, "SDL_OpenAudioDevice", why);
    ok &= Bind(handle, l.PauseAudioDevice, "SDL_PauseAudioDevice", why);
    ok &= Bind(handle, l.PollEvent, "SDL_PollEvent", why);
    ok &= Bind(handle, l.Quit, "SDL_Quit", why);
    ok &= Bind(handle, l.QuitSubSystem, "SDL_QuitSubSystem", why);
    ok &= Bind(handle, l.RenderClear, "SDL_RenderClear", why);
    ok &= Bind(handle, l.RenderGeometry, "SDL_RenderGeometry", why);
    ok &= Bind(handle, l.RenderPresent, "SDL_RenderPresent", why);
    ok &= Bind(handle, l.RenderReadPixels, "SDL_RenderReadPixels", why);
    ok &= Bind(handle, l.RenderSetClipRect, "SDL_RenderSetClipRect", why);
    ok &= Bind(handle, l.RenderSetVSync, "SDL_RenderSetVSync", why);
    ok &= Bind(handle, l.SetHint, "SDL_SetHint", why);
    ok &= Bind(handle, l.SetRenderDrawBlendMode, "SDL_SetRenderDrawBlendMode", why);
    ok &= Bind(handle, l.SetRenderDrawColor, "SDL_SetRenderDrawColor", why);
    ok &= Bind(handle, l.SetTextureBlendMode, "SDL_SetTextureBlendMode", why);
    ok &= Bind(handle, l.ShowMessageBox, "SDL_ShowMessageBox", why);
    ok &= Bind(handle, l.UpdateTexture, "SDL_UpdateTexture", why);
    out.ok = ok;
    return out;
}

const Loaded& Library() {
    static const Loaded loaded = LoadOnce();
    return loaded;
}

}  // namespace

const SdlLibrary* SdlLibrary::Load(std::string* why) {
    const Loaded& loaded = Library();
    if (!loaded.ok && why) *why = loaded.why;
    return loaded.ok ? &loaded.library : nullptr;
}

const SdlLibrary& Sdl() {
    const SdlLibrary* library = SdlLibrary::Load();
    if (!library) throw std::logic_error("SDL is used before it was loaded");
    return *library;
}

}  // namespace engine::sdl
