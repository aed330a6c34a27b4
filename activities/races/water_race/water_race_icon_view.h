#pragma once
// The boat race's home entrance icon in both looks: the classic icon (rank, "Finished" or "OPEN",
// countdown) or the "pool_pursuit" art icon (the generic event icon with a rank badge), by the
// race's UI type at each refresh. Points a won level added fly in first (a copy of the look's
// collect template); rank and count change once they landed. A tap opens the window of the state
// (without a network only the toast).
#include <cstdint>
#include <string>
#include <vector>

#include "activities/entrance/activity_timer_view.h"
#include "activities/entrance/base_activity_icon_view.h"
#include "activities/entrance/i_play_collect_anim.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "ui_kit/widgets/object_template.h"

namespace engine::ui {
class Text;
}
namespace ArtActivityWaterRace::Art {
class ArtWaterRaceIcon;
}
namespace ArtTile::ArtActivityIcon {
struct IconData;
}

namespace Corvane::Activity::Systems::WaterRace {

class WaterRaceIconView : public Entrance::Ui::BaseActivityIconView,
                          public Icons::Interface::IPlayCollectAnim {
public:
    static constexpr float NoNetworkTipSeconds = 3;

    engine::Ref<engine::GameObject> exclamationLeft, exclamationRight, rankTextBg, finishBg, openBg;
    engine::Ref<engine::ui::Text> rankText, finishText, finishShadowText, openText;
    engine::Ref<Entrance::Ui::ActivityTimerView> timerView;
    engine::Ref<engine::GameObject> oldIcon, newIcon;
    // The art icon's view asset, opened under newIcon when the art look first shows.
    std::string newIconUIPath;
    engine::Ref<ArtActivityWaterRace::Art::ArtWaterRaceIcon> newIconUI;
    // The collect templates of the classic and the art icon; their root carries an
    // ActivityCollectAnimView.
    ArtCore::ObjectTemplate collectView, newCollectView;

    void Init() override;
    void UpdateUi() override;
    bool IconEnabled() override;
    std::vector<Entrance::Ui::ActivityUpdateSource> GetNeedUpdateSources() override;
    void IconPressed();

    std::int32_t GetCollectNum() override;
    AnimationScript::Base::AnimationScriptGroup* GetPlayAsg(std::int32_t collectNum) override;
    std::int32_t GetPlayOrder() override;
    void OnEndCollectAnim() override;
    bool IsNewCollectAnim() override { return false; }

    static bool IsNewIcon();
    // The art icon's data as the race stands now.
    ArtTile::ArtActivityIcon::IconData BuildIconData();
    std::int32_t ItemCount() const { return _itemCount; }
    std::size_t LiveCollectViews() const;

private:
    void UpdateItemCount();
    void SetIconType();
    void OpenNewIconOnce();
    void UpdateClassic();
    void UpdateRank();
    void ShowIconData();
    static engine::Routine OpenNewIcon(engine::Ref<WaterRaceIconView> self);
    static engine::Routine WatchCollect(engine::Ref<WaterRaceIconView> self,
                                        engine::Ref<AnimationScript::Base::AnimationScriptGroup> group);

    std::int32_t _itemCount = 0;
    std::string _uiType;
    std::vector<engine::Ref<engine::GameObject>> collectViewList;
    bool opening_ = false;
};

// The countdown goes on while a finished race waits for its claim.
class WaterRaceTimerView final : public Entrance::Ui::ActivityTimerView {
public:
    bool HasTimer() override;
};

void RegisterWaterRaceIconViews();

}  // namespace Corvane::Activity::Systems::WaterRace
