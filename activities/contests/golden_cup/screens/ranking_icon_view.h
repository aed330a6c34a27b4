#pragma once
// The home entrance icon of a ranking event: the player's place, the countdown or "Finished",
// the exclamation mark toward the screen's middle while the event can be joined or a reward
// waits; a tap shows the join tip or opens the ranking popup. Won points show only once they
// have flown in (the collect plug-in's fly-in touches and ends on this icon).
//
//   GoldenCupIconView / FlowerFestivalIconView, placed in the home scene's entrance.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "activities/contests/golden_cup/ranking_contest.h"
#include "activities/contests/golden_cup/screens/ranking_screen_traits.h"
#include "activities/entrance/activity_icons.h"
#include "activities/entrance/activity_timer_view.h"
#include "activities/entrance/base_activity_icon_view.h"
#include "activities/entrance/i_play_collect_anim.h"
#include "engine/ref.h"
#include "modules/host/tile_host_apis.h"

namespace engine::ui {
class Text;
}
namespace engine::anim {
class Animator;
}
namespace Corvane::AnimationScript::Base {
class AnimationScriptBase;
}

namespace Corvane::Activity::Systems::Contests {

using RankingSystem = ServerData::Requests::ActivityRelated::Systems::Contests::IRankingContestSystem;
using RankingInfo = ServerData::Requests::ActivityRelated::System::Interface::IInfo;

// The event's info, system and state by the traits' type.
struct RankingEvent {
    static std::shared_ptr<RankingInfo> Info(const RankingScreenTraits& traits);
    static std::shared_ptr<RankingSystem> System(const RankingScreenTraits& traits);
    static std::int32_t State(const RankingScreenTraits& traits);
    static std::int32_t LoopId(const RankingScreenTraits& traits);
};

class RankingIconView : public Entrance::Ui::BaseActivityIconView,
                        public Icons::Interface::IPlayCollectAnim,
                        public ZurTile::IZurActivityIcon {
public:
    static constexpr const char* CollectTrigger = "OnCollectTrigger";

    engine::Ref<engine::GameObject> exclamationLeft, exclamationRight, rankTextBg;
    engine::Ref<engine::ui::Text> rankText, finishText, finishShadowText;
    engine::Ref<Entrance::Ui::ActivityTimerView> timerView;
    // The cup's collect animator; the flower plays acts instead.
    engine::Ref<engine::anim::Animator> onCollectAni;
    engine::Ref<AnimationScript::Base::AnimationScriptBase> idleAni;

    explicit RankingIconView(const RankingScreenTraits& traits) : traits_(traits) {}

    void Init() override;
    void UpdateUi() override { UpdateView(); }
    bool IconEnabled() override;
    std::vector<Entrance::Ui::ActivityUpdateSource> GetNeedUpdateSources() override;

    std::int32_t GetCollectNum() override;
    AnimationScript::Base::AnimationScriptGroup* GetPlayAsg(std::int32_t) override { return nullptr; }
    std::int32_t GetPlayOrder() override;
    void OnEndCollectAnim() override;
    bool IsNewCollectAnim() override { return true; }

    std::int32_t GetLocationIndex() override { return activityEntranceIndex; }
    void PlayCollectTouchAnim() override;
    void OnCollectAnimEnd() override { OnEndCollectAnim(); }

    // Bound to the icon's button.
    void IconPressed();
    void UpdateView();
    std::int32_t ItemCount() const { return _itemCount; }
    const RankingScreenTraits& Traits() const { return traits_; }

protected:
    void Start() override;
    virtual void ShowJoinTips();
    virtual void ShowActivityPopup();

private:
    std::int32_t CurrentPoints() const;
    void UpdateUIExclamation();
    void UpdateUIRankState();
    void UpdateUIRank();
    void PlayIdle();

    const RankingScreenTraits& traits_;
    std::unique_ptr<Icons::DefaultIcon> _icon;
    std::int32_t _itemCount = 0;
    std::shared_ptr<RankingSystem> _system;
    std::shared_ptr<RankingInfo> Info;
};

}  // namespace Corvane::Activity::Systems::Contests

namespace Corvane::Activity::Systems::GoldenCup {

class GoldenCupIconView final : public Contests::RankingIconView {
public:
    GoldenCupIconView() : RankingIconView(Contests::GoldenCupScreens()) {}
};

}  // namespace Corvane::Activity::Systems::GoldenCup
