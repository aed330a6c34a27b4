#pragma once
// SDL, loaded when a window or a sound device is first opened rather than linked: a headless run
// never maps it, nor the dozens of libraries it pulls in (display and sound servers, codecs),
// whose loading and symbol binding cost a start more than the rest of the program's libraries.
#include <SDL.h>

#include <string>

namespace engine::sdl {

struct SdlLibrary {
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&::SDL_CreateRenderer) CreateRenderer = nullptr;
    decltype(&::SDL_CreateTexture) CreateTexture = nullptr;
    decltype(&::SDL_CreateWindow) CreateWindow = nullptr;
    decltype(&::SDL_DestroyRenderer) DestroyRenderer = nullptr;
    decltype(&::SDL_DestroyTexture) DestroyTexture = nullptr;
    decltype(&::SDL_DestroyWindow) DestroyWindow = nullptr;
    decltype(&::SDL_GetDisplayUsableBounds) GetDisplayUsableBounds = nullptr;
    decltype(&::SDL_GetError) GetError = nullptr;
    decltype(&::SDL_GetMouseState) GetMouseState = nullptr;
    decltype(&::SDL_GetRendererInfo) GetRendererInfo = nullptr;
    decltype(&::SDL_GL_MakeCurrent) GL_MakeCurrent = nullptr;
    decltype(&::SDL_GetRendererOutputSize) GetRendererOutputSize = nullptr;
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&::SDL_PollEvent) PollEvent = nullptr;
    decltype(&::SDL_Quit) Quit = nullptr;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&::SDL_RenderClear) RenderClear = nullptr;
    decltype(&::SDL_RenderGeometry) RenderGeometry = nullptr;
    decltype(&::SDL_RenderPresent) RenderPresent = nullptr;
    decltype(&::SDL_RenderReadPixels) RenderReadPixels = nullptr;
    decltype(&::SDL_RenderSetClipRect) RenderSetClipRect = nullptr;
    decltype(&::SDL_RenderSetVSync) RenderSetVSync = nullptr;
    decltype(&::SDL_SetHint) SetHint = nullptr;
    decltype(&::SDL_SetRenderDrawBlendMode) SetRenderDrawBlendMode = nullptr;
    decltype(&::SDL_SetRenderDrawColor) SetRenderDrawColor = nullptr;
    decltype(&::SDL_SetTextureBlendMode) SetTextureBlendMode = nullptr;
    decltype(&::SDL_ShowMessageBox) ShowMessageBox = nullptr;
    decltype(&::SDL_TLSCleanup) TLSCleanup = nullptr;
    decltype(&::SDL_UpdateTexture) UpdateTexture = nullptr;

    // The library, loaded on the first call and kept until exit; null, with why, when it is not
    // installed or lacks a function. Any thread.
    static const SdlLibrary* Load(std::string* why = nullptr);
};

// The loaded library; only for code that has had Load succeed.
const SdlLibrary& Sdl();

}  // namespace engine::sdl
