#pragma once
// The story mode as the home page hosts it: whether the story is open, and the story view that
// draws the current scene behind the home page and answers the story button. Until story mode
// is built, StoryViewServiceStandIn answers as a story switched off: the scene is never drawn
// (so its callback never runs and the home background stays), and the story button ends at once.
//
//   auto service = StoryViewService::Create();
//   service->InitParam(homeCamera, storyCamera, setBgVisible, onGotoGame, onHandleMusic);
//   service->InitStoryModeView(parent, onDrawn);
//
// Main thread only.
#include <functional>
#include <memory>

#include "engine/routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace TileStory {

class StoryViewService {
public:
    virtual ~StoryViewService() = default;

    // The story switch of the story configuration.
    virtual bool IsOpen() const = 0;
    virtual void InitParam(engine::GameObject* homeCamera, engine::GameObject* storyCamera,
                           std::function<void(bool)> setHomeBgVisible, std::function<void()> onGotoGame,
                           std::function<void(bool)> onHandleMusic) = 0;
    // Draws the current scene under `parent`; `onFinish` once it is drawn. Nothing is called
    // while the story is closed or its scene is not ready.
    virtual void InitStoryModeView(engine::Transform* parent, std::function<void()> onFinish) = 0;
    virtual void ShowStory() = 0;
    virtual void ReleaseStoryView() = 0;
    // The answer to the story button: a tip, the scene list or the build view.
    virtual engine::Routine OnActStoryTriggerEnter() = 0;

    // A new service from the installed maker; a StoryViewServiceStandIn by default.
    static std::unique_ptr<StoryViewService> Create();
    // Null puts the stand-in back.
    static void SetMaker(std::function<std::unique_ptr<StoryViewService>()> maker);
    // The story is open, as a new service says.
    static bool StoryIsOpen();
};

class StoryViewServiceStandIn final : public StoryViewService {
public:
    bool IsOpen() const override { return false; }
    void InitParam(engine::GameObject*, engine::GameObject*, std::function<void(bool)>, std::function<void()>,
                   std::function<void(bool)>) override {}
    void InitStoryModeView(engine::Transform*, std::function<void()>) override {}
    void ShowStory() override {}
    void ReleaseStoryView() override {}
    engine::Routine OnActStoryTriggerEnter() override { return {}; }
};

}  // namespace TileStory
