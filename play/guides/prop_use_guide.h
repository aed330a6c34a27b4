#pragma once
// The guide that introduces a booster at the level where it unlocks. Strong: when the tray holds
// the booster's guide count of tiles the button is lifted above a guide popup until it is tapped.
// Weak, once the booster has been used: its button sparkles at a dead end. The first use of the
// newly unlocked booster is free, once.
//
//   PropUseGuideHelper::PlugFreeGuidedUse(game);
//   auto guide = std::make_unique<PropUseGuideControl>(asset, button);   // when the button exists
//   guide->OnTileAnimationFinished(complete);                           // board appeared
//
// Main thread only.
#include <functional>
#include <map>

#include "board/game/game_manager.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "play/guides/guide_tray_facts.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::Guide {

using AssetEnum = ServerData::Actions::AssetEnum;

// A booster button that can run its guide.
class IPropUseGuideItem {
public:
    virtual ~IPropUseGuideItem() = default;
    // Strong opens the guide popup with `finished` as its close action; weak calls it at once.
    virtual void StartPropUseGuide(AssetEnum assetEnum, bool isStrong, std::function<void()> finished) = 0;
};

class PropUseGuideHelper {
public:
    static constexpr const char* KeyHaveClaimedUnlockPropReward = "KeyHaveClaimedUnlockPropReward";

    PropUseGuideHelper() = delete;

    // Client switch "booster_guide_unlock".
    static bool BoosterGuideUnlockSwitch();
    // Whether a use of `propType` now is the free guided use: the switch is on, it is the booster
    // unlocked at the current level and its free use has not been claimed.
    static bool IsFree(AssetEnum propType);
    static bool IsFree(AssetEnum propType, AssetEnum newUnlockProp);
    // Makes the game's booster rules ask IsFree, and claim the free use once taken (at the play
    // screen's start; on a level that unlocks nothing it clears an old claim).
    static void PlugFreeGuidedUse(Data::Managers::GameManager& game);

    // Whether the booster was used since the game started (never saved).
    static bool GetPropUseFlag(AssetEnum asset);
    static void SetPropUseFlag(AssetEnum asset);
    static bool HaveClaimedUnlockPropReward();
    static void SetHaveClaimedUnlockPropReward(bool isClaimed);

    // Tests: every used flag back to false.
    static void ResetForTests();

private:
    static std::map<AssetEnum, bool>& PropUseDic();
};

class PropUseGuideControl {
public:
    // `guide` is the button's object, carrying an IPropUseGuideItem.
    PropUseGuideControl(AssetEnum unlockAsset, engine::GameObject* guide,
                        GuideTrayFacts tray = GuideTrayFacts::Current());

    // Every booster tap.
    void OnClickProp(AssetEnum asset);
    // The board appeared (with the flow step's completion) or a tile set off for the tray
    // (without one).
    void OnTileAnimationFinished(std::function<void()> finished);

    AssetEnum UnlockAsset() const { return _unlockAsset; }
    static void SetGuiding(bool isGuiding) { _isGuiding = isGuiding; }
    static bool IsGuiding() { return _isGuiding; }

private:
    IPropUseGuideItem* Guide() const;
    void StartWeakGuide(IPropUseGuideItem& guide, std::function<void()>& finished);
    void StartStrongGuide(IPropUseGuideItem& guide, std::function<void()>& finished);

    AssetEnum _unlockAsset;
    engine::Ref<engine::GameObject> _guide;
    GuideTrayFacts _tray;
    static bool _isGuiding;
};

}  // namespace Corvane::GamePlayer::Guide
