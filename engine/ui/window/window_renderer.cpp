#include "engine/ui/window/window_renderer.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/frame_pacer.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_data.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "engine/ui/sdl/sdl_library.h"
#include "engine/ui/texture2d.h"
#include "engine/ui/window/window_dialogs.h"
#include "engine/ui/window/window_lifecycle.h"

namespace engine {

namespace {

struct UploadedTexture {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    std::weak_ptr<ui::Texture2D> source;
};

// The wanted size scaled down, aspect kept, until it fits the usable part of the display (the
// part no task bar or panel covers); never scaled up.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable{};
    if (sdl::Sdl().GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const double scale =
        std::min({1.0, static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height});
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

// Keeps every library loaded so far (the graphics driver the renderer pulled in among them)
// loaded until exit. A driver unloaded at shutdown takes the names of its code with it, so what
// it keeps for the whole process can no longer be told apart from a leak of ours.
void KeepLoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const auto& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

// One message box over the window; the box blocks until the player picks a button.
int ShowMessageBox(SDL_Window* window, const Dialog& dialog) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (int i = 0; i < static_cast<int>(dialog.buttons.size()); ++i) {
        const Uint32 flags = i == dialog.defaultButton ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        buttons.push_back({flags, i, dialog.buttons[static_cast<std::size_t>(i)].c_str()});
    }
    const std::string message = PlainMessage(dialog.message);
    const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                  window,
                                  dialog.title.c_str(),
                                  message.c_str(),
                                  static_cast<int>(buttons.size()),
                                  buttons.data(),
                                  nullptr};
    int chosen = -1;
    if (sdl::Sdl().ShowMessageBox(&data, &chosen) != 0) throw std::runtime_error(sdl::Sdl().GetError());
    return chosen;
}

std::uint8_t ToByte(float v) {
    if (v <= 0) return 0;
    if (v >= 1) return 255;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace

struct WindowRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unordered_map<std::uint64_t, UploadedTexture> textures;
    // The draw being gathered: its vertices, texture and clip.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const ui::Texture2D* pendingTexture = nullptr;
    std::shared_ptr<ui::Texture2D> pendingSource;
    bool pendingClipped = false;
    ui::Rect pendingClip{};
    std::size_t lastQuads = 0;
    std::size_t draws = 0;  // this frame's, so far
    std::size_t lastDraws = 0;
    bool pointerDown = false;
    bool keepFrame = false;
    // Presents wait for the display's refresh, except while frames are unpaced.
    bool vsync = false;
    bool vsyncOn = false;
    std::vector<std::uint8_t> lastFrame;
    int lastWidth = 0, lastHeight = 0;
    std::shared_ptr<WindowDialogPresenter> dialogs;
    std::string rendererName;

    ~Impl() {
        // Dialogs go back to the terminal before the window they would sit on is gone.
        if (dialogs) Dialogs::SetWindowPresenter(nullptr);
        for (auto& [id, t] : textures)
            if (t.texture) sdl::Sdl().DestroyTexture(t.texture);
        if (renderer) sdl::Sdl().DestroyRenderer(renderer);
        if (window) sdl::Sdl().DestroyWindow(window);
        // SDL_Quit, not just the video subsystem: it also closes the session bus SDL opened.
        sdl::Sdl().Quit();
    }

    int Height() const {
        int w = 0, h = 0;
        sdl::Sdl().GetRendererOutputSize(renderer, &w, &h);
        return h;
    }

    SDL_Texture* Upload(const std::shared_ptr<ui::Texture2D>& source) {
        if (!source || source->Width() <= 0 || source->Height() <= 0) return nullptr;
        auto& slot = textures[source->Id()];
        if (slot.texture && slot.version == source->Version()) return slot.texture;
        if (!slot.texture) {
            slot.texture =
                sdl::Sdl().CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                         source->Width(), source->Height());
            if (!slot.texture) {
                Debug::LogError(std::string("window: texture upload failed: ") + sdl::Sdl().GetError());
                textures.erase(source->Id());
                return nullptr;
            }
            sdl::Sdl().SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
        }
        sdl::Sdl().UpdateTexture(slot.texture, nullptr, source->Pixels().data(), source->Width() * 4);
        slot.version = source->Version();
        slot.source = source;
        return slot.texture;
    }

    // Textures whose source is gone are released, so a long session does not pile them up.
    void ReleaseUnused() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.source.expired()) {
                sdl::Sdl().DestroyTexture(it->second.texture);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // A quad whose corners all have no alpha leaves the frame as it is (the blend keeps the
    // colour behind it), so it is left out, and the batches around it that share a texture and
    // a clip go to the renderer as one draw: a board's transparent covers would otherwise split
    // every tile's sprites into draws of their own.
    void AddBatch(const ui::DrawBatch& batch, int height) {
        for (const auto& quad : batch.quads) {
            SDL_Vertex out[4]{};
            bool seen = false;
            for (int k = 0; k < 4; ++k) {
                const auto& v = quad.vertices[static_cast<std::size_t>(k)];
                // The canvas has y up from the bottom; the window has y down from the top.
                out[k].position = {v.position.x, static_cast<float>(height) - v.position.y};
                out[k].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
                out[k].tex_coord = {v.uv.x, v.uv.y};
                seen = seen || out[k].color.a != 0;
            }
            if (!seen) continue;
            if (!SameDraw(batch)) {
                Flush(height);
                pendingTexture = batch.texture.get();
                pendingSource = batch.texture;
                pendingClipped = batch.clipped;
                pendingClip = batch.clipRect;
            }
            const int base = static_cast<int>(vertices.size());
            vertices.insert(vertices.end(), out, out + 4);
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        }
    }

    bool SameDraw(const ui::DrawBatch& batch) const {
        return !indices.empty() && pendingTexture == batch.texture.get() && pendingClipped == batch.clipped &&
               (!batch.clipped || pendingClip == batch.clipRect);
    }

    void Flush(int height) {
        if (indices.empty()) return;
        bool draw = true;
        if (pendingClipped) {
            SDL_Rect clip{static_cast<int>(pendingClip.XMin()), height - static_cast<int>(pendingClip.YMax()),
                          static_cast<int>(pendingClip.width), static_cast<int>(pendingClip.height)};
            draw = clip.w > 0 && clip.h > 0;  // else clipped away entirely
            if (draw) sdl::Sdl().RenderSetClipRect(renderer, &clip);
        } else {
            sdl::Sdl().RenderSetClipRect(renderer, nullptr);
        }
        draws += draw;
        if (draw)
            sdl::Sdl().RenderGeometry(renderer, Upload(pendingSource), vertices.data(),
                                      static_cast<int>(vertices.size()), indices.data(),
                                      static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
        pendingSource.reset();
    }

    // Reads the frame before it is shown: after that the back buffer is undefined.
    void Keep() {
        int w = 0, h = 0;
        sdl::Sdl().GetRendererOutputSize(renderer, &w, &h);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        if (w <= 0 || h <= 0 ||
            sdl::Sdl().RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), w * 4) !=
                0) {
            Debug::LogError(std::string("window: reading the frame failed: ") + sdl::Sdl().GetError());
            return;  // the previous kept frame stays
        }
        lastFrame = std::move(rgba);
        lastWidth = w;
        lastHeight = h;
    }

    void Pump(Engine& engine) {
        auto* events = ui::EventSystem::Current();
        const int height = Height();
        auto at = [height](int x, int y) {
            return ui::Vector2{static_cast<float>(x), static_cast<float>(height - y)};
        };
        SDL_Event e;
        while (sdl::Sdl().PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    engine.RequestQuit();
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        int w = 0, h = 0;
                        sdl::Sdl().GetRendererOutputSize(renderer, &w, &h);
                        ui::Screen::SetSize(w, h);
                    }
                    ReportWindowLifecycle(e.window.event);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (events && e.button.button == SDL_BUTTON_LEFT) {
                        pointerDown = true;
                        events->InjectPointerDown(at(e.button.x, e.button.y));
                    }
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (events && e.button.button == SDL_BUTTON_LEFT && pointerDown) {
                        pointerDown = false;
                        events->InjectPointerUp(at(e.button.x, e.button.y));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    // A finger only moves while it touches.
                    if (events && pointerDown) events->InjectPointerMove(at(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEWHEEL:
                    if (events) {
                        int x = 0, y = 0;
                        sdl::Sdl().GetMouseState(&x, &y);
                        events->InjectScroll(at(x, y),
                                             {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                    }
                    break;
                case SDL_TEXTINPUT:
                    if (events) events->InjectText(e.text.text);
                    break;
                case SDL_KEYDOWN:
                    if (events) {
                        switch (e.key.keysym.sym) {
                            case SDLK_BACKSPACE:
                                events->InjectKey(ui::Key::Backspace);
                                break;
                            case SDLK_DELETE:
                                events->InjectKey(ui::Key::Delete);
                                break;
                            case SDLK_RETURN:
                                events->InjectKey(ui::Key::Return);
                                break;
                            case SDLK_ESCAPE:
                                events->InjectKey(ui::Key::Escape);
                                break;
                            case SDLK_LEFT:
                                events->InjectKey(ui::Key::Left);
                                break;
                            case SDLK_RIGHT:
                                events->InjectKey(ui::Key::Right);
                                break;
                            case SDLK_HOME:
                                events->InjectKey(ui::Key::Home);
                                break;
                            case SDLK_END:
                                events->InjectKey(ui::Key::End);
                                break;
                            default:
                                if (e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z &&
                                    e.key.repeat == 0)
                                    events->InjectKey(static_cast<ui::Key>(static_cast<int>(ui::Key::A) +
                                                                           (e.key.keysym.sym - SDLK_a)));
                                break;
                        }
                    }
                    break;
                default:
                    break;
            }
        }
    }
};

bool WindowRenderer::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

std::unique_ptr<WindowRenderer> WindowRenderer::TryOpen(const WindowOptions& options, std::string* why) {
    auto impl = Open(options, why, {});
    return impl ? Attach(std::move(impl), nullptr) : nullptr;
}

std::unique_ptr<WindowRenderer::Impl> WindowRenderer::Open(const WindowOptions& options, std::string* why,
                                                           const std::function<void(int, int)>& sized) {
    auto fail = [why](std::string reason) -> std::unique_ptr<Impl> {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    if (!DisplayAvailable()) return fail("no display");
    if (std::string missing; !sdl::SdlLibrary::Load(&missing)) return fail("SDL: " + missing);
    // Software drawing keeps every GPU driver out of the process, not just out of the drawing.
    if (options.software) sdl::Sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The game handles SIGINT and SIGTERM itself; SDL's own handlers would replace them.
    sdl::Sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl::Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("SDL video: ") + sdl::Sdl().GetError());
    auto impl = std::make_unique<Impl>();
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    int width = std::max(1, options.width), height = std::max(1, options.height);
    FitToDisplay(width, height);
    impl->window = sdl::Sdl().CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                           SDL_WINDOWPOS_UNDEFINED, width, height, flags);
    if (!impl->window) return fail(std::string("SDL window: ") + sdl::Sdl().GetError());
    if (sized) sized(width, height);
    if (!options.software)
        impl->renderer =
            sdl::Sdl().CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without a GPU the software rasteriser still draws.
    if (!impl->renderer) impl->renderer = sdl::Sdl().CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    KeepLoadedLibraries();
    if (!impl->renderer) return fail(std::string("SDL renderer: ") + sdl::Sdl().GetError());
    sdl::Sdl().SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    sdl::Sdl().GetRendererInfo(impl->renderer, &info);
    impl->vsync = impl->vsyncOn = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    impl->rendererName = info.name ? info.name : "an unnamed renderer";
    // A GL context stays current on the thread that made it until it lets go; the renderer takes
    // it again on whichever thread draws.
    sdl::Sdl().GL_MakeCurrent(impl->window, nullptr);
    return impl;
}

std::unique_ptr<WindowRenderer> WindowRenderer::Attach(std::unique_ptr<Impl> impl,
                                                       std::shared_ptr<WindowDialogPresenter> dialogs) {
    int w = 0, h = 0;
    sdl::Sdl().GetRendererOutputSize(impl->renderer, &w, &h);
    ui::Screen::SetSize(w, h);
    Debug::Log("window: " + std::to_string(w) + " x " + std::to_string(h) + ", drawn by " +
               impl->rendererName);
    if (!dialogs) {
        dialogs = std::make_shared<WindowDialogPresenter>(
            [window = impl->window](const Dialog& dialog) { return ShowMessageBox(window, dialog); },
            std::make_shared<TerminalDialogService>());
        Dialogs::SetWindowPresenter(dialogs);
    }
    impl->dialogs = std::move(dialogs);
    return std::unique_ptr<WindowRenderer>(new WindowRenderer(std::move(impl)));
}

struct OpeningWindow::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool sized = false;
    int width = 0, height = 0;
    bool ended = false;
    std::unique_ptr<WindowRenderer::Impl> impl;
    std::string why;
    // Where the dialogs asked for before the window is open wait; shown in it once it is.
    std::shared_ptr<WindowDialogPresenter> dialogs;
    SDL_Window* window = nullptr;  // set on the main thread when it takes the window over
};

OpeningWindow::OpeningWindow(WindowOptions options) : state_(std::make_shared<State>()) {
    state_->dialogs = std::make_shared<WindowDialogPresenter>(
        [state = std::weak_ptr<State>(state_)](const Dialog& dialog) {
            const auto s = state.lock();
            if (!s || !s->window) throw std::runtime_error("the window did not open");
            return ShowMessageBox(s->window, dialog);
        },
        std::make_shared<TerminalDialogService>());
    Dialogs::SetWindowPresenter(state_->dialogs);
    opener_ = std::thread([state = state_, options = std::move(options)] {
        std::string why;
        auto impl = WindowRenderer::Open(options, &why, [&](int width, int height) {
            std::lock_guard lock(state->mutex);
            state->sized = true;
            state->width = width;
            state->height = height;
            state->changed.notify_all();
        });
        // What SDL keeps for this thread (its error text, the current GL context) goes with it.
        if (const sdl::SdlLibrary* library = sdl::SdlLibrary::Load()) library->TLSCleanup();
        std::lock_guard lock(state->mutex);
        state->impl = std::move(impl);
        state->why = std::move(why);
        state->ended = true;
        state->changed.notify_all();
    });
}

OpeningWindow::~OpeningWindow() {
    if (opener_.joinable()) opener_.join();
    // A window that opened and was never drawn in closes here, on the thread that owns the rest.
    state_->impl.reset();
    if (!window_) Dialogs::SetWindowPresenter(nullptr);
}

bool OpeningWindow::WaitForSize(std::string* why) {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [&] { return state_->sized || state_->ended; });
    if (!state_->sized) {
        if (why) *why = state_->why;
        return false;
    }
    ui::Screen::SetSize(state_->width, state_->height);
    return true;
}

WindowRenderer* OpeningWindow::Wait(std::string* why) {
    TakeOver(true);
    if (!window_ && why) *why = why_;
    return window_.get();
}

bool OpeningWindow::TakeOver(bool wait) {
    if (over_) return window_ != nullptr;
    std::unique_ptr<WindowRenderer::Impl> impl;
    {
        std::unique_lock lock(state_->mutex);
        if (wait) state_->changed.wait(lock, [&] { return state_->ended; });
        if (!state_->ended) return false;
        impl = std::move(state_->impl);
        why_ = state_->why;
    }
    if (opener_.joinable()) opener_.join();
    over_ = true;
    if (!impl) {
        Debug::LogWarning("window: not opened (" + why_ + "), nothing is drawn");
        // What waited for the window goes to the terminal.
        while (state_->dialogs->PendingCount() > 0) state_->dialogs->ShowPending();
        Dialogs::SetWindowPresenter(nullptr);
        return false;
    }
    state_->window = impl->window;
    window_ = WindowRenderer::Attach(std::move(impl), state_->dialogs);
    return true;
}

void OpeningWindow::Draw(Engine& engine) {
    if (TakeOver(false)) window_->Draw(engine);
}

void OpeningWindow::PollEvents(Engine& engine) {
    if (TakeOver(false)) window_->PollEvents(engine);
}

WindowRenderer::WindowRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WindowRenderer::~WindowRenderer() = default;

void WindowRenderer::Draw(Engine& engine) {
    auto& r = *impl_;
    const int height = r.Height();
    sdl::Sdl().RenderSetClipRect(r.renderer, nullptr);
    sdl::Sdl().SetRenderDrawColor(r.renderer, 0, 0, 0, 255);
    sdl::Sdl().RenderClear(r.renderer);
    const auto frame = ui::BuildDrawData(ui::Canvas::DrawList());
    r.draws = 0;
    for (const auto& batch : frame.batches) r.AddBatch(batch, height);
    r.Flush(height);
    r.lastDraws = r.draws;
    r.lastQuads = frame.QuadCount();
    sdl::Sdl().RenderSetClipRect(r.renderer, nullptr);
    if (r.keepFrame) r.Keep();
    if (r.vsync && r.vsyncOn == FramePacing::Unpaced()) {
        r.vsyncOn = !r.vsyncOn;
        sdl::Sdl().RenderSetVSync(r.renderer, r.vsyncOn ? 1 : 0);
    }
    sdl::Sdl().RenderPresent(r.renderer);
    r.ReleaseUnused();
    // After the frame is on screen, so the box has the game behind it.
    r.dialogs->ShowPending();
    r.Pump(engine);
}

void WindowRenderer::PollEvents(Engine& engine) {
    impl_->Pump(engine);
}

void WindowRenderer::SetKeepLastFrame(bool keep) {
    impl_->keepFrame = keep;
}

std::vector<std::uint8_t> WindowRenderer::ReadPixels(int* width, int* height) const {
    if (width) *width = impl_->lastWidth;
    if (height) *height = impl_->lastHeight;
    return impl_->lastFrame;
}

void WindowRenderer::SaveScreenshot(const std::filesystem::path& file) const {
    if (impl_->lastFrame.empty())
        throw ui::TextureError("no frame was kept for the screenshot " + file.string());
    ui::WritePngFile(file, impl_->lastWidth, impl_->lastHeight, impl_->lastFrame);
}

std::size_t WindowRenderer::LastQuadCount() const {
    return impl_->lastQuads;
}

std::size_t WindowRenderer::LastDrawCount() const {
    return impl_->lastDraws;
}

}  // namespace engine
