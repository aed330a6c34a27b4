#pragma once
// The window backend: draws the canvas's draw data in a real SDL2 window, turns mouse input into
// pointer events (the mouse is one finger), follows window resizes into the screen size, reports
// focus, minimise and restore as lifecycle moves (window_lifecycle.h), shows engine dialogs as
// message boxes while the window is open, and reads the last frame back for screenshots. Game
// code never sees SDL: only this header.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/renderer.h"

namespace engine {

struct WindowOptions {
    std::string title = "corvane";
    // The wanted size; a display too small for it gets the same shape, scaled down to fit.
    int width = 720;
    int height = 1280;
    // Not shown on the desktop (tests and screenshots under a virtual display).
    bool hidden = false;
    // The software rasteriser: the same pixels on every machine.
    bool software = false;
};

class WindowDialogPresenter;

class WindowRenderer final : public IRenderer {
public:
    // Whether a display is there to open a window on.
    static bool DisplayAvailable();
    // Opens the window, sets the screen size to it and shows dialogs in it until it closes; null,
    // with the reason in `why`, when there is no display or SDL cannot start.
    static std::unique_ptr<WindowRenderer> TryOpen(const WindowOptions& options, std::string* why = nullptr);
    ~WindowRenderer() override;
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;

    // Draws the frame, then takes the window's events: input goes to the event system for the
    // next frame, a close asks the engine to quit.
    void Draw(Engine& engine) override;
    // The window's events alone, while no frame is drawn (minimised: restore, close).
    void PollEvents(Engine& engine) override;

    // Keeps a copy of every frame as it is drawn (a frame cannot be read back once shown), for
    // ReadPixels and SaveScreenshot. Off by default: it costs a read of the whole window.
    void SetKeepLastFrame(bool keep);
    // The last kept frame, RGBA rows top to bottom; empty (0 x 0) when none was kept.
    std::vector<std::uint8_t> ReadPixels(int* width, int* height) const;
    // The last kept frame as a PNG file; TextureError when there is none or it cannot be written.
    void SaveScreenshot(const std::filesystem::path& file) const;
    // The number of quads drawn in the last frame.
    std::size_t LastQuadCount() const;
    // The number of draws the last frame handed to the renderer.
    std::size_t LastDrawCount() const;

private:
    friend class OpeningWindow;
    struct Impl;
    explicit WindowRenderer(std::unique_ptr<Impl> impl);
    // The part of opening that may run on any thread: SDL, the window and its renderer.
    // `sized`, when given, hears the window's size as soon as the window is made.
    static std::unique_ptr<Impl> Open(const WindowOptions& options, std::string* why,
                                      const std::function<void(int, int)>& sized);
    // The rest, on the main thread: the screen size and the dialogs. `dialogs` is the presenter
    // registered already, or null for a new one.
    static std::unique_ptr<WindowRenderer> Attach(std::unique_ptr<Impl> impl,
                                                  std::shared_ptr<WindowDialogPresenter> dialogs);
    std::unique_ptr<Impl> impl_;
};

// A window opened on a thread of its own while the game starts: SDL, the display connection and
// the graphics driver take longer to come up than the launch's first frames, which need no
// window. Until the window is open frames are drawn nowhere, as headless; the first frame after
// it goes to it. Dialogs asked for meanwhile wait for it. Nothing else may use SDL while it opens.
class OpeningWindow final : public IRenderer {
public:
    explicit OpeningWindow(WindowOptions options = {});
    ~OpeningWindow() override;
    OpeningWindow(const OpeningWindow&) = delete;
    OpeningWindow& operator=(const OpeningWindow&) = delete;

    // Blocks until the window has its size, which becomes the screen's, so the launch lays out for
    // it; false, with the reason, when it could not be opened.
    bool WaitForSize(std::string* why = nullptr);
    // Blocks until the window is open (or could not be); the window, or null with the reason.
    WindowRenderer* Wait(std::string* why = nullptr);
    void WaitUntilShowing() override { Wait(); }

    void Draw(Engine& engine) override;
    void PollEvents(Engine& engine) override;

private:
    struct State;
    // Takes the window over once the opening ended: true when there is one to draw in.
    bool TakeOver(bool wait);

    std::shared_ptr<State> state_;
    std::thread opener_;
    std::unique_ptr<WindowRenderer> window_;
    bool over_ = false;  // the opening ended and was taken over
    std::string why_;
};

}  // namespace engine
