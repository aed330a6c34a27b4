/*
 * Opens the SDL shared library at run time and fills a table of function pointers from it. The
 * first call to Load or Sdl does the work once; the outcome, good or bad, stays in a
 * function-local static and is given to each later caller, so a failed load is not tried again in
 * the same process. Load tells a caller whether SDL can be used and why not, and Sdl then gives
 * plain access to the same table.
 */
#include "engine/ui/sdl/sdl_library.h"

#include <stdexcept>

#include "engine/dynamic_library.h"

namespace engine::sdl {
namespace {

constexpr const char* kSoname = "libSDL2-2.0.so.0";

// When ok is false, library may be empty or only partly filled, which is why it leaves this file
// only through the check in Load.
struct Loaded {
    SdlLibrary library;
    bool ok = false;
    std::string why;
};

Loaded LoadOnce() {
    Loaded out;
    // Never closed: SDL keeps threads and the drivers it loaded for the whole process.
    void* handle = dynamic_library::Open(kSoname, out.why);
    if (!handle) return out;
    SdlLibrary& l = out.library;
    // Generic over slot because each pointer in the table has its own function type.
    auto bind = [&](auto& slot, const char* name) {
        return dynamic_library::Bind(handle, slot, name, kSoname, out.why);
    };
    // The &= below does not short-circuit, so each name is tried even after a miss, and one miss
    // keeps ok false whatever succeeds later.
    bool ok = true;
    ok &= bind(l.CloseAudioDevice, "SDL_CloseAudioDevice");
    ok &= bind(l.CreateRenderer, "SDL_CreateRenderer");
    ok &= bind(l.CreateTexture, "SDL_CreateTexture");
    ok &= bind(l.CreateWindow, "SDL_CreateWindow");
    ok &= bind(l.DestroyRenderer, "SDL_DestroyRenderer");
    ok &= bind(l.DestroyTexture, "SDL_DestroyTexture");
    ok &= bind(l.DestroyWindow, "SDL_DestroyWindow");
    ok &= bind(l.GetDisplayUsableBounds, "SDL_GetDisplayUsableBounds");
    ok &= bind(l.GetError, "SDL_GetError");
    ok &= bind(l.GetMouseState, "SDL_GetMouseState");
    ok &= bind(l.GetRendererInfo, "SDL_GetRendererInfo");
    ok &= bind(l.GL_MakeCurrent, "SDL_GL_MakeCurrent");
    ok &= bind(l.GetRendererOutputSize, "SDL_GetRendererOutputSize");
    ok &= bind(l.InitSubSystem, "SDL_InitSubSystem");
    ok &= bind(l.OpenAudioDevice, "SDL_OpenAudioDevice");
    ok &= bind(l.PauseAudioDevice, "SDL_PauseAudioDevice");
    ok &= bind(l.PollEvent, "SDL_PollEvent");
    ok &= bind(l.Quit, "SDL_Quit");
    ok &= bind(l.QuitSubSystem, "SDL_QuitSubSystem");
    ok &= bind(l.RenderClear, "SDL_RenderClear");
    ok &= bind(l.RenderGeometry, "SDL_RenderGeometry");
    ok &= bind(l.RenderPresent, "SDL_RenderPresent");
    ok &= bind(l.RenderReadPixels, "SDL_RenderReadPixels");
    ok &= bind(l.RenderSetClipRect, "SDL_RenderSetClipRect");
    ok &= bind(l.RenderSetVSync, "SDL_RenderSetVSync");
    ok &= bind(l.SetHint, "SDL_SetHint");
    ok &= bind(l.SetRenderDrawBlendMode, "SDL_SetRenderDrawBlendMode");
    ok &= bind(l.SetRenderDrawColor, "SDL_SetRenderDrawColor");
    ok &= bind(l.SetTextureBlendMode, "SDL_SetTextureBlendMode");
    ok &= bind(l.ShowMessageBox, "SDL_ShowMessageBox");
    ok &= bind(l.TLSCleanup, "SDL_TLSCleanup");
    ok &= bind(l.UpdateTexture, "SDL_UpdateTexture");
    out.ok = ok;
    return out;
}

const Loaded& Library() {
    // C++ runs the initialisation of a local static once, and threads arriving meanwhile wait for
    // it; this is what lets Load be called from any thread.
    static const Loaded loaded = LoadOnce();
    return loaded;
}

}  // namespace

// On success the caller's string is left as it was.
const SdlLibrary* SdlLibrary::Load(std::string* why) {
    const Loaded& loaded = Library();
    if (!loaded.ok && why) *why = loaded.why;
    return loaded.ok ? &loaded.library : nullptr;
}

// Goes through Load, so a first call here does the loading itself; the throw is reached when that
// load has failed.
const SdlLibrary& Sdl() {
    const SdlLibrary* library = SdlLibrary::Load();
    if (!library) throw std::logic_error("SDL is used before it was loaded");
    return *library;
}

}  // namespace engine::sdl
