#pragma once
// The notice at the start of a hard or super hard level that finishing it gives more stars,
// shown by the play view's start flow after the new-item popup, at every such level or once per
// level type as "star_hardlevel_guide_opportunity" says. Never reused. Main thread only.
#include <cstdint>
#include <functional>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
namespace Corvane::AnimationScript::Base {
class AnimationScriptGroup;
}

namespace Corvane::GamePlayer {

struct LevelStarPopupParam {
    std::int32_t LevelType = 0;
    std::int32_t LevelStar = 0;
};

// One star view of the popup, with a hard and a super hard face.
class LeveStarPopupStar : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> hardTitle;
    engine::Ref<engine::ui::Text> superHardTitle;
    engine::Ref<engine::GameObject> hardGo;
    engine::Ref<engine::GameObject> superHardGo;

    void Show(std::int32_t levelType);
};

class LevelStarPopup : public Home::Popup::PopupBaseV2<LevelStarPopupParam> {
public:
    static constexpr std::int32_t HardTitleId = 103054;
    static constexpr const char* HardTitle = "Hard Level";
    static constexpr std::int32_t SuperHardTitleId = 103055;
    static constexpr const char* SuperHardTitle = "SuperHard";
    static constexpr std::int32_t UnlockedId = 103056;
    static constexpr const char* Unlocked = "Finish to Get";
    static constexpr std::int32_t ContentId = 103057;
    static constexpr const char* Content = "Finish this level to get more rewards";
    static constexpr std::int32_t MoreStarsId = 103058;
    static constexpr const char* MoreStars = "More Stars";
    static constexpr std::int32_t TapToContinueId = 103059;
    static constexpr const char* TapToContinue = "Tap to Continue";

    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> unlocked;
    engine::Ref<engine::ui::Text> tapToContinue;
    engine::Ref<AnimationScript::Base::AnimationScriptGroup> appearAnimationHard;
    engine::Ref<LeveStarPopupStar> twoStar;
    engine::Ref<LeveStarPopupStar> threeStar;
    engine::Ref<LeveStarPopupStar> fiveStar;
    engine::Ref<engine::GameObject> hardContentTextGo;
    engine::Ref<engine::GameObject> superHardContentTextGo;
    engine::Ref<engine::ui::Text> hardContentText;
    engine::Ref<engine::ui::Text> superHardContentText;

    bool CanBeReusable() override { return false; }

    // A tap: closes once the appear animation has ended.
    void Close();
    void AppearAnimationCompleted() { _isClick = true; }

protected:
    void WillAppear() override;

private:
    bool _isClick = false;
};

class LevelStarPopupController {
public:
    static constexpr const char* KeyHardLevelStarPopupShown = "HardLevelStarPopupShown";
    static constexpr const char* KeySuperHardLevelStarPopupShown = "SuperHardLevelStarPopupShown";
    static constexpr const char* LevelStarOpportunityKey = "star_hardlevel_guide_opportunity";

    LevelStarPopupController() = delete;

    static bool CanShow();
    static void TryShow(std::function<void()> closeAction);
    static std::int32_t LevelStarOpportunity();
    static bool CanNotShow(std::int32_t levelType);
};

// Puts the level star notice into the play view's start flow.
void InstallLevelStarStartFlow();

}  // namespace Corvane::GamePlayer
