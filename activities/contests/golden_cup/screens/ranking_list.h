#pragma once
// The ranking popup's list: one row per player of the field, best first, between a top and a
// bottom spacer; each row shows the place (badge or number), the name with the team, the count
// and, on a rewarded place, the reward box whose tap opens a bubble of its contents.
//
//   scroll->Init(RankingCellMetas(players, rewards));
//
// Rows are copies of the list's templates, one per cell type (-1 top spacer, 0 another player,
// 1 the player, -2 bottom spacer), laid out from the top. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "activities/contests/golden_cup/screens/ranking_screen_traits.h"
#include "activities/core/activity_interfaces.h"
#include "activities/pvp/rule_pvp_bot_controller.h"
#include "engine/ref.h"
#include "ui_kit/scroll/base_scroll_cell.h"
#include "ui_kit/widgets/object_template.h"

namespace engine::ui {
class Text;
class Button;
}  // namespace engine::ui
namespace Corvane::UI {
class UiScrollView;
class UiScrollMask;
}  // namespace Corvane::UI
namespace ArtCurrency::View {
class ArtCurrencyView;
}
namespace ArtTile::Team {
class TeamNameView;
}

namespace Corvane::Activity::Systems::Contests {

using ServerData::Requests::ActivityRelated::System::Interface::ITaskReward;
using ServerData::Requests::ActivityRelated::Systems::PVP::IPvpUserInfo;

enum RankingCellType : int { TopSpacer = -1, OtherPlayer = 0, SelfPlayer = 1, BottomSpacer = -2 };

class RankingCellMeta final : public UI::BaseScrollCellMeta {
public:
    RankingCellMeta(int type, std::int32_t showIndex, std::shared_ptr<IPvpUserInfo> player,
                    ITaskReward* reward)
        : BaseScrollCellMeta(type), ShowIndex(showIndex), CupPlayer(std::move(player)), TaskReward(reward) {}
    std::shared_ptr<IPvpUserInfo> GetUserInfo() const { return CupPlayer; }

    std::int32_t ShowIndex = 0;
    std::shared_ptr<IPvpUserInfo> CupPlayer;
    // Null when the place has no reward row.
    ITaskReward* TaskReward = nullptr;
};

// The spacers around one row a player, best first, with the rank reward of each place.
std::vector<std::shared_ptr<UI::BaseScrollCellMeta>> RankingCellMetas(
    const std::vector<std::shared_ptr<IPvpUserInfo>>& players, const std::vector<ITaskReward*>& rewards);
// The reward at index, null outside the list.
ITaskReward* RewardByIndex(const std::vector<ITaskReward*>& rewards, std::int32_t index);
// The asset id of the reward's first item; 0 when there is none.
std::int32_t FirstItemAssetId(const ITaskReward* reward);

class RankingIndexView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> firstImage, secondImage, thirdImage;
    engine::Ref<engine::ui::Text> indexText;
    bool threeBadges = true;

    void UpdateUIIndex(std::int32_t index);
};

class RankingCellView : public UI::BaseScrollCell {
public:
    engine::Ref<engine::ui::Button> boxButton;
    engine::Ref<RankingIndexView> indexView;
    engine::Ref<engine::ui::Text> nameText, countText;
    engine::Ref<ArtTile::Team::TeamNameView> _teamNameView;
    // The first item of the row's reward, on its box.
    engine::Ref<ArtCurrency::View::ArtCurrencyView> artCurrencyView;
    const RankingScreenTraits* traits = nullptr;

    void InitUi(std::shared_ptr<UI::BaseScrollCellMeta> meta) override;
    // The reward box was tapped (ignored right after a drag).
    void OnClick();
    RankingCellMeta* CellMeta() const { return _cellMeta.get(); }

private:
    void SetupNameText();
    void OnClickBoxBtn();

    std::shared_ptr<RankingCellMeta> _cellMeta;
    bool bound_ = false;
};

class RankingScrollView : public engine::Behaviour {
public:
    // The engine copies view assets only: one row asset per cell type.
    struct SampleCell {
        int cellType = 0;
        ArtCore::ObjectTemplate cell;
    };
    std::vector<SampleCell> sampleCells;
    engine::Ref<UI::UiScrollView> scrollView;
    engine::Ref<UI::UiScrollMask> mask;

    void Init(const std::vector<std::shared_ptr<UI::BaseScrollCellMeta>>& cellMetas);
    void UpdateData(const std::vector<std::shared_ptr<UI::BaseScrollCellMeta>>& cellMetas);
    void CleanCell();
    void Release();
    // The template of the meta's cell type; null when there is none.
    const ArtCore::ObjectTemplate* GetScrollCell(const UI::BaseScrollCellMeta& meta) const;
    float GetPositionY(float height) const { return _contentValue * 0.5f - height; }
    engine::GameObject* GetSelfListCellTrans() const { return _selfCellTrans.Get(); }
    const std::vector<engine::Ref<RankingCellView>>& Cells() const { return _cells; }

private:
    std::vector<engine::Ref<RankingCellView>> _cells;
    float _contentValue = 0;
    engine::Ref<engine::GameObject> _selfCellTrans;
};

}  // namespace Corvane::Activity::Systems::Contests

namespace Corvane::Activity::Systems::GoldenCup {
using GoldenCupCellMeta = Contests::RankingCellMeta;
using GoldenCupCellView = Contests::RankingCellView;
using GoldenCupIndexView = Contests::RankingIndexView;
using GoldenCupScrollView = Contests::RankingScrollView;
}  // namespace Corvane::Activity::Systems::GoldenCup
