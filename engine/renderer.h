#pragma once
// Drawing backends. The headless one computes nothing it need not and draws nothing.
namespace engine {

class Engine;

class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Draw(Engine& engine) = 0;
    // Takes the platform's events without drawing: the real-time loop calls it instead of running
    // frames while the app is in the background.
    virtual void PollEvents(Engine&) {}
    // Blocks until frames reach the player: a window still opening has opened (or failed to).
    virtual void WaitUntilShowing() {}
};

class HeadlessRenderer final : public IRenderer {
public:
    void Draw(Engine&) override {}
};

}  // namespace engine
