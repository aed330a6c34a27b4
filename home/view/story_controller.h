#pragma once
// Hosts the story view behind the home page and answers the story button's act
// (ActStoryTriggerEnter). Lives on the home view's object, attached by its delayed start.
#include <functional>
#include <memory>

#include "engine/behaviour.h"
#include "modules/act/i_zur_act_service.h"
#include "story/story_view_service.h"

namespace Corvane::Home::View {

class StoryController : public engine::Behaviour {
public:
    // Makes the story view service and draws the current scene; `onFinish` once it is drawn.
    void InitParam(engine::GameObject* homeCamera, engine::GameObject* storyCamera,
                   std::function<void(bool)> setHomeBgVisible, std::function<void()> onFinish);
    // The story's play button: the home view turns it into the level entry.
    static void OnGotoGame();
    void OnHandleMusic(bool isMute);

    TileStory::StoryViewService* Service() const { return storyViewService_.get(); }
    // Around an account sync: the story view goes before the server's state replaces the local
    // one and is drawn again from it after.
    void ReleaseStoryView();
    void ShowStory();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<TileStory::StoryViewService> storyViewService_;
    Zur::Unsubscribe cancelOnActStoryNeedEnter_;
};

}  // namespace Corvane::Home::View
