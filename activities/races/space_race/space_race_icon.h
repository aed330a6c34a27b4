#pragma once
// The Space Race's home entrance icon, on the entrance's race icon: the countdown, the status, the
// corner mark, the rank and the cups flying in after a won level. On top it shows the look of the
// race's skin (Space Race or Shopping Race), plays the rank-up or rank-down effect when the player
// takes or loses the lead and the tip after a lost level. A lead or progress change without new
// cups plays a 3-second wait in the home's collect sequence, which shows the change as it starts.
//
//   // its view asset, placed on the home entrance by an ActivityIconAssetView of type 11:
//   // ActivitySpaceRaceIconView { uiPrefab, uiShoppingRacePrefab, collectMultiView, ... }
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "activities/entrance/activity_icons.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace ActivitySpaceRace {

class SpaceRaceIconViewEx;

class ActivitySpaceRaceIconView final
    : public Corvane::Activity::Icons::ActivityPvpIconViewReporter,
      public Corvane::Activity::Icons::Interface::IPlayCollectAnimForeground {
public:
    static constexpr const char* ModuleObjectName = "ZurActivitySpaceRaceEntrance";
    static constexpr const char* IconAddress =
        "Packages/art.space.race.activity/Assets/Art/SpaceRaceIcon.view";
    // The wait that stands for the collect animation of a change without new cups.
    static constexpr float ChangeWaitSeconds = 3;

    // Set on the view asset; the base's uiPrefab, collect view and particle are the Space Race look's.
    engine::Ref<SpaceRaceIconViewEx> iconViewEx;
    engine::Ref<ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab> uiShoppingRacePrefab;
    engine::Ref<Corvane::Activity::Entrance::Ui::ActivityCollectMultiAnimView> shoppingRaceCollectMultiView;
    engine::Ref<Corvane::AnimationScript::Base::AnimationScriptBase> onCollectParticleShoppingRace;
    // The objects of the looks' icon views: an asset makes its views after its other components,
    // so the first initialisation finds the views on them.
    engine::Ref<engine::GameObject> uiPrefabObject, uiShoppingRacePrefabObject;

    void Init() override;

    void InitPrefab(const std::shared_ptr<const Corvane::Activities::IInfo>& info,
                    const std::shared_ptr<Corvane::Activities::IPvpSystem>& system) override;
    void UpdateLastShowData() override;
    std::int32_t GetCollectNum() override;
    void UpdateNowSystemData() override;
    Corvane::AnimationScript::Base::AnimationScriptGroup* GetPlayAsg(std::int32_t collectNum) override;
    std::int32_t GetShowRank() override { return _lastRank; }
    engine::Routine OnCollect() override;
    void PlayAnimationFromBackToForeground() override;

    void UpdateUiAnimation();
    // A lead taken or lost, or the cups fallen to 0, since the icon last showed them.
    bool NeedShowAnimation() const;
    void UpdateUiRank();
    void ShowLostTip();

    const std::string& UiType() const { return _uiType; }
    std::int32_t LastRank() const { return _lastRank; }
    std::int32_t LastTipNum() const { return _lastTipNum; }

protected:
    // The race's own system, read through the icon's view of it.
    void InitSystem() override;

private:
    void InitUiTypeGos();

    std::int32_t _lastRank = -1, _nowRank = 0;
    std::int32_t _lastTipNum = -1, _nowTipNum = 0;
    std::string _uiType;
    bool _looksCaptured = false;
    engine::Ref<ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab> _defaultIcon, _shoppingIcon;
    engine::Ref<Corvane::Activity::Entrance::Ui::ActivityCollectMultiAnimView> _defaultCollectView,
        _shoppingCollectView;
    engine::Ref<Corvane::AnimationScript::Base::AnimationScriptBase> _defaultAnimParticle,
        _shoppingAnimParticle;
};

// The icon's component types, its taps' popups and the race's module object (its quit-level
// offer's plug-in) under the bootstrap root.
void RegisterSpaceRaceIcon();

}  // namespace ActivitySpaceRace
