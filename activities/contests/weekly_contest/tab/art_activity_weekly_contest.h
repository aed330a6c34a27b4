#pragma once
// The weekly contest's view package "art.activity.weekly.contest": one player row (WeeklyItem),
// the contest view with the top three in one of three styles and the table of everyone else, and
// the row cells. The tab's script fills it and answers its buttons.
//
//   popup->UpdateTopState(2);
//   popup->SetItemList(items);     // the first three on top, the rest in the table
//   popup->ScrollToIndex(10);      // data row 7 at the table's top
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "ui_kit/widgets/object_template.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

namespace ArtActivityWeeklyContest {

inline constexpr const char* PackageName = "art.activity.weekly.contest";
inline constexpr const char* WeeklyContestPopupAddress =
    "Packages/art.activity.weekly.contest/Assets/Art/ArtWeeklyContestPopup.view";

namespace Def {

struct WeeklyItem {
    std::string Name;
    std::string TeamName;
    bool IsGoldenName = false;
    std::int32_t ScoreCount = 0;
    std::int32_t RankIndex = 0;
    std::int32_t ItemShowType = 0;  // 1: the current player
    bool NeedAnimation = false;
    std::string TeamLogoPath;

    friend bool operator==(const WeeklyItem&, const WeeklyItem&) = default;
};

// The atlas path of a team's logo; empty unless the logo id reads as a whole number.
std::string TeamLogoPathOf(const std::string& logoId);

}  // namespace Def

namespace View {

class ArtActivityWeeklyContestCellView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> rank1, rank2, rank3, centerNameView, teamNameView, logoImage, selfAni;
    engine::Ref<engine::ui::Text> rankText, scoreText, centerNameText, normalNameText, goldenNameText,
        teamNameText;
    engine::Ref<engine::GameObject> boxTransform, boxButton, teamButton;
    // The box and logo taps, with this row's rank.
    std::function<void(std::int32_t rank)> onClickBox, onClickTeam;

    void UpdateCellView(const Def::WeeklyItem& item);
    const std::optional<Def::WeeklyItem>& Item() const { return _item; }

private:
    std::optional<Def::WeeklyItem> _item;
};

class ArtActivityWeeklyContestTopView : public engine::Behaviour {
public:
    engine::Ref<ArtActivityWeeklyContestCellView> cellView1, cellView2, cellView3, selfView;

    void InitTopView(const std::vector<Def::WeeklyItem>& top3);
    ArtActivityWeeklyContestCellView* Cell(std::size_t i) const {
        return i < _cellViews.size() ? _cellViews[i].Get() : nullptr;
    }

private:
    std::vector<engine::Ref<ArtActivityWeeklyContestCellView>> _cellViews;
};

class ArtActivityWeeklyContestPopup : public engine::Behaviour {
public:
    static constexpr float RowHeight = 110;

    engine::Ref<ArtActivityWeeklyContestTopView> topView1, topView2, topView3;
    engine::Ref<engine::GameObject> bottomButtonGo, introButtonGo, rows;
    engine::Ref<engine::ui::Text> titleText, finishButtonText;
    ArtCore::ObjectTemplate rowTemplate;
    std::function<void(std::int32_t rank)> onClickBox, onClickTeam;
    std::function<void()> onClickIntroButton;

    void SetItemList(const std::vector<Def::WeeklyItem>& items);
    void ShowNextItemList(const std::vector<Def::WeeklyItem>& items) { SetItemList(items); }
    void UpdateTopState(std::int32_t type);
    void UpdateUiState(bool isFinish);
    void SetNeedAnimation(bool flag) { _needAnimation = flag; }
    void ScrollToIndex(std::int32_t index);

    // Row i of all players: the top three's cell for i < 3, else the table's row i - 3.
    ArtActivityWeeklyContestCellView* GetItemByIndex(std::int32_t index) const;
    engine::GameObject* GetItemRewardPosition(std::int32_t index) const;
    std::int32_t ScrollListIndex() const { return _scrollListIndex; }
    std::int32_t TopStyle() const { return _topStyle; }
    std::size_t TableRowCount() const { return _tableRows.size(); }

private:
    ArtActivityWeeklyContestTopView* TopView() const;
    void WireCell(ArtActivityWeeklyContestCellView* cell);

    std::int32_t _topStyle = 1;
    bool _needAnimation = false;
    std::int32_t _scrollListIndex = 0;
    std::vector<engine::Ref<ArtActivityWeeklyContestCellView>> _tableRows;
};

}  // namespace View

// The views' components, for the view assets. Once, at start-up.
void RegisterArtActivityWeeklyContest();

}  // namespace ArtActivityWeeklyContest
