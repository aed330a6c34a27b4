/*
 * Connects the home page, the account sync and the story view service. Awake makes the service,
 * registers the release and redraw around a sync and subscribes to the story trigger; OnDestroy
 * takes the registrations back. InitParam hands over the cameras and callbacks, through which the
 * story later asks for a level or for the music to pause.
 */
#include "home/view/story_controller.h"

#include <string>

#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_param.h"
#include "engine/game_object.h"
#include "home/popup_stack/home_services.h"
#include "modules/tile_acts/view_acts.h"
#include "play/guides/strong_guide_popup_main_story.h"
#include "remote_config/account/acc_sys.h"
#include "ui_kit/audio/i_art_audio_service.h"

namespace Corvane::Home::View {

namespace {

// Takes the Ref by value, so the routine's frame owns it while it runs. The guide is marked
// finished first, even if the controller or its service is gone by then.
engine::Routine AnswerStoryButton(engine::Ref<StoryController> controller) {
    // The player found the story button, so its strong guide is not due any more.
    MainStory::StrongGuidePopupMainStory::MarkGuideFinished();
    if (!controller || !controller->Service()) co_return;
    engine::Routine answer = controller->Service()->OnActStoryTriggerEnter();
    if (answer) co_yield std::move(answer);
}

}  // namespace

void StoryController::Awake() {
    storyViewService_ = TileStory::StoryViewService::Create();
    ::AccSys::AccSys::Instance().AddOnWillDurnelSyncAction({this, &StoryController::ReleaseStoryView});
    ::AccSys::AccSys::Instance().AddDurnelUiSyncAction({this, &StoryController::ShowStory});
    auto* bus = Zur::IZurActService::GetInstance();
    // Without an act service the sync hooks above still work; only the story trigger goes
    // unanswered.
    if (!bus) return;
    engine::Ref<StoryController> self = this;
    cancelOnActStoryNeedEnter_ = bus->On<Zur::ActStoryTriggerEnter>(
        [self](std::shared_ptr<Zur::IZurContext>, const std::string&, const Zur::ActStoryTriggerEnter&) {
            return AnswerStoryButton(self);
        });
}

void StoryController::OnDestroy() {
    ::AccSys::AccSys::Instance().RemoveOnWillDurnelSyncAction({this, &StoryController::ReleaseStoryView});
    ::AccSys::AccSys::Instance().RemoveDurnelUiSyncAction({this, &StoryController::ShowStory});
    // Empty when Awake found no act service, hence the check.
    if (cancelOnActStoryNeedEnter_) cancelOnActStoryNeedEnter_();
    cancelOnActStoryNeedEnter_ = nullptr;
}

void StoryController::InitParam(engine::GameObject* homeCamera, engine::GameObject* storyCamera,
                                std::function<void(bool)> setHomeBgVisible, std::function<void()> onFinish) {
    if (!storyViewService_) storyViewService_ = TileStory::StoryViewService::Create();
    engine::Ref<StoryController> self = this;
    // The service gets its cameras and callbacks before InitStoryModeView builds the view under
    // this object. The music callback holds a Ref because the service may call it later.
    storyViewService_->InitParam(
        homeCamera, storyCamera, std::move(setHomeBgVisible), [] { OnGotoGame(); },
        [self](bool isMute) {
            if (self) self->OnHandleMusic(isMute);
        });
    storyViewService_->InitStoryModeView(GetGameObject()->GetTransform(), std::move(onFinish));
}

void StoryController::ReleaseStoryView() {
    if (storyViewService_) storyViewService_->ReleaseStoryView();
}

void StoryController::ShowStory() {
    if (storyViewService_) storyViewService_->ShowStory();
}

// The source travels with the event, so a listener can tell a level asked for by the story from
// other entries.
void StoryController::OnGotoGame() {
    Basic::EventBus::GenericEventParam<PreGamePopupSource> param(PreGamePopupSource::story);
    Basic::EventBus::EventBus::Trigger(HomeViewShowNextLevelEvent, param);
}

void StoryController::OnHandleMusic(bool isMute) {
    auto* audio = ArtAudio::IArtAudioService::Get(GetGameObject());
    if (!audio) return;
    if (isMute)
        audio->Pause(ArtAudio::IArtAudioService::KeyMusic);
    else
        audio->Resume(ArtAudio::IArtAudioService::KeyMusic);
}

}  // namespace Corvane::Home::View
