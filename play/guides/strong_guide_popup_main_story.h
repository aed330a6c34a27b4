#pragma once
// The one-time guide on the home screen that points at the story entrance: a copy of the story
// button is lifted above the popup; a tap on it ends the guide for good (and the home popup
// flow). A tap on the shade only closes the popup, when the guide allows it, and the guide shows
// again at the next chance.
//
//   StrongGuidePopupMainStory::Push(input, finishCb);   // finishCb at once once the guide is done
//
// Main thread only.
#include <functional>
#include <string>

#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"
#include "play/guides/guide_tips.h"
#include "play/guides/prop_use_guide_popup.h"

namespace Corvane::MainStory {

struct StoryBeginnerGuideUiInput : GamePlayer::Guide::BeginnerGuideUiInput {
    bool IsShadowCanClick = true;
};

class StrongGuidePopupMainStory : public Home::Popup::PopupBaseV2<StoryBeginnerGuideUiInput> {
public:
    static constexpr const char* KeyStrongGuidePopupSwitchSmallTown = "KeyStrongGuidePopupSwitch_SmallTown";
    static constexpr std::int32_t ContentTextId = 600001;

    engine::Ref<GamePlayer::Guide::GuideTips> tips;

    static void Push(StoryBeginnerGuideUiInput input, std::function<void()> finishCb);
    static void MarkGuideFinished();
    static bool IsGuideFinished();
    // Client value "story_home_guide_type": 2 keeps the shade from closing the guide.
    static bool ShadowCanClick();

    // Bound to the shade behind the popup.
    void OnShadowClick();
    bool CanBeReusable() override { return false; }

protected:
    void OnInit() override;
    void WillAppear() override;
    void DidAppear() override;
    void WillDisappear() override;
    void OnFinish() override;

private:
    engine::Ref<engine::Transform> _target;
    GamePlayer::Guide::GuideLift _lift;
    StoryBeginnerGuideUiInput _guideUiInput;
};

}  // namespace Corvane::MainStory
