#pragma once
// The star chests' icon on the home entrance: the stars gathered toward the next chest, a mark
// while filled chests wait, and a tip on a tap. Stars a won level added fly in first; the icon
// shows its new count only once they have landed.
//
//   // in the home scene: ActivityCollectStarIconViewReporter { activityType: 101, uiPrefab: ... }
//
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "activities/entrance/activity_icons.h"

namespace Corvane::Activity::Icons {

class ActivityCollectStarIconViewReporter : public BaseActivityIconView, public Interface::IPlayCollectAnim {
public:
    static constexpr std::int32_t TipTextId = 3210002;

    // The icon's view asset, opened under the icon the first time it is initialised.
    std::string uiPrefabPath;
    engine::Ref<ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab> uiPrefab;
    CollectFlyIn flyIn;
    bool isBackHomeUpdateUi = false;
    bool isCollectEndUpdateUi = false;
    float playDelay = 0.5f;

    void Init() override;
    void UpdateUi() override {}
    bool IconEnabled() override;
    void IconPressed();
    void RefreshUi();

    std::int32_t GetCollectNum() override;
    AnimationScript::Base::AnimationScriptGroup* GetPlayAsg(std::int32_t collectNum) override;
    std::int32_t GetPlayOrder() override;
    void OnEndCollectAnim() override;

    // Stars counted by the event that the icon has not shown yet.
    bool StarsPending() const;
    std::int32_t ShownStars() const { return _curCollectStarNum; }

protected:
    void OnDestroy() override;

private:
    static engine::Routine Open(engine::Ref<ActivityCollectStarIconViewReporter> self);
    void LevelPass(Basic::EventBus::EventParam* param);
    void LevelFail(Basic::EventBus::EventParam* param);
    void BackHome(Basic::EventBus::EventParam* param);
    void OnCollect();

    std::int32_t _curCollectStarNum = 0;
    bool registered_ = false;
    bool opening_ = false;
};

// The component type by the name the home scene uses.
void RegisterCollectStarIcon();

}  // namespace Corvane::Activity::Icons
