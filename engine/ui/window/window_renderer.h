#pragma once
// The window backend: draws the canvas's draw data in a real SDL2 window, turns mouse input into
// pointer events (the mouse is one finger), follows window resizes into the screen size, reports
// focus, minimise and restore as lifecycle moves (window_lifecycle.h), shows engine dialogs as
// message boxes while the window is open, and reads the last frame back for screenshots. Game
// code never sees SDL: only this header.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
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
    struct Impl;
    explicit WindowRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
