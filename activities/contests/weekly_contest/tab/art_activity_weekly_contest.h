#pragma once
// The weekly contest's view package "art.activity.weekly.contest": one player row (WeeklyItem),
// the behaviours of the contest view (the top three in one of three styles and the table of
// everyone else), its row cells and their rank-up animation. The generated contest view
// (art_weekly_contest_popup.h) binds its keys to these; the tab's script writes the keys.
//
//   popup->UpdateTopState(2);
//   popup->SetItemList(items);     // the first three on top, the rest in the table
//   popup->ScrollToIndex(10);      // data row 7 at the table's top
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/fields.h"
#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "home/tile_art/env_app.h"
#include "ui_binding/views/art_key.h"
#include "ui_kit/widgets/object_template.h"

namespace engine::ui {
class Text;
class Canvas;
class RectTransform;
}  // namespace engine::ui
namespace engine::anim {
class Animator;
}
namespace Infrastructure::Layout {
class AutoLayout;
}

namespace ArtActivityWeeklyContest {

inline constexpr const char* PackageName = "art.activity.weekly.contest";
inline constexpr const char* WeeklyContestPopupAddress =
    "Packages/art.activity.weekly.contest/Assets/Art/ArtWeeklyContestPopup.view";

// The package's app, with its one value "env" ("art" or "product").
inline constexpr char EnvKey[] = "env";
using App = ArtTile::EnvApp<EnvKey>;

namespace Def {

using IApp = ArtTile::IEnvApp;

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

    // A view's key of one row and its members.
    class Scheme : public ArtCore::ArtKey<WeeklyItem> {
    public:
        explicit Scheme(std::string key = {}, const ArtCore::IArtKey<>* keyParent = nullptr)
            : ArtCore::ArtKey<WeeklyItem>(std::move(key), keyParent) {}
        Scheme(const Scheme&) = delete;
        Scheme& operator=(const Scheme&) = delete;
        const ArtCore::ArtKey<std::string> name{"name", this};
        const ArtCore::ArtKey<std::string> teamName{"teamName", this};
        const ArtCore::ArtKey<bool> isGoldenName{"isGoldenName", this};
        const ArtCore::ArtKey<std::int32_t> scoreCount{"scoreCount", this};
        const ArtCore::ArtKey<std::int32_t> rankIndex{"rankIndex", this};
        const ArtCore::ArtKey<std::int32_t> itemShowType{"itemShowType", this};
        const ArtCore::ArtKey<bool> needAnimation{"needAnimation", this};
        const ArtCore::ArtKey<std::string> teamLogoPath{"teamLogoPath", this};
    };
};
LOGIC_FIELDS(WeeklyItem, {"name", &WeeklyItem::Name}, {"teamName", &WeeklyItem::TeamName},
             {"isGoldenName", &WeeklyItem::IsGoldenName}, {"scoreCount", &WeeklyItem::ScoreCount},
             {"rankIndex", &WeeklyItem::RankIndex}, {"itemShowType", &WeeklyItem::ItemShowType},
             {"needAnimation", &WeeklyItem::NeedAnimation}, {"teamLogoPath", &WeeklyItem::TeamLogoPath});

// The atlas path of a team's logo; empty unless the logo id reads as a whole number.
std::string TeamLogoPathOf(const std::string& logoId);

}  // namespace Def

namespace View {

// A row's rank-up animation: the animator's "Start" pose, its "Show" and its "Stop", the row
// drawn above its neighbours (order 50) while it plays.
class ArtActivityWeeklyContestCellAnimation : public engine::Behaviour {
public:
    static constexpr int SortingOrder = 50;
    static constexpr const char* ShowParticleEvent = "ShowParticle";

    engine::Ref<engine::anim::Animator> showAni;
    engine::Ref<engine::GameObject> selfAni, particleGo;

    void SetIsCurrent(bool isCurrent);
    void SetAnimationStart();
    void ResetAnimationStop();
    void PlayShowAnimation();
    // From the show animation: the row sorts with its neighbours again.
    void ShowParticle();
    bool Raised() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RemoveSortingGroup();
    void AddSortingGroup();
    void ResetTriggers();

    engine::Ref<engine::ui::Canvas> _sortingGroup;
    bool _isCurrent = false;
};

class ArtActivityWeeklyContestCellView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> rank1, rank2, rank3, centerNameView, teamNameView, logoImage, selfAni;
    engine::Ref<engine::ui::Text> rankText, scoreText, centerNameText, normalNameText, goldenNameText,
        teamNameText;
    engine::Ref<engine::GameObject> boxTransform, boxButton, teamButton;
    engine::Ref<ArtActivityWeeklyContestCellAnimation> cellAnimation;

    void UpdateCellView(const Def::WeeklyItem& item);
    const std::optional<Def::WeeklyItem>& Item() const { return _item; }
    void UpdateTeamName(const std::string& text);
    void PlayAnim();
    void SetAnimStart();
    void ResetAnimStop();
    // The taps write the contest view's "actionOnClickBox" and "actionOnClickTeam" with this row's
    // rank.
    void ClickBox() const;
    void ClickTeam() const;

private:
    void WriteAction(const char* action, const char* parameter) const;

    std::optional<Def::WeeklyItem> _item;
};

class ArtActivityWeeklyContestTopView : public engine::Behaviour {
public:
    engine::Ref<ArtActivityWeeklyContestCellView> cellView1, cellView2, cellView3, selfView;
    // The table's top anchor.
    engine::Ref<engine::GameObject> bottomPoint;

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
    // The slide of the next list: out to 12 units left, in from 12 units right, 1 s each.
    static constexpr float SlideUnits = 12;
    static constexpr float SlideSeconds = 1;

    // The scroll of a copy of the table to the stored row.
    static constexpr float ScrollSeconds = 0.12f;

    engine::Ref<ArtActivityWeeklyContestTopView> topView1, topView2, topView3;
    engine::Ref<engine::GameObject> bottomButtonGo, rows;
    // The layout anchors of the top three and of the bottom bar.
    engine::Ref<Infrastructure::Layout::AutoLayout> topLayout, bottomLayout;
    // The table's bottom anchor without and with the claim button.
    engine::Ref<engine::GameObject> bottomNormalPoint, bottomClaimPoint;
    // The table (its mask, holding the rows), fitted between the two anchors.
    engine::Ref<engine::GameObject> layoutTableView;
    engine::Ref<engine::ui::Text> titleText, finishButtonText;
    ArtCore::ObjectTemplate rowTemplate;
    // Where the bottom bar sits in the bottom layout; lowered without the tab bar.
    engine::Vector3 BottomLayoutPosition{};

    void SetItemList(const std::vector<Def::WeeklyItem>& items);
    // With the animation flag the old list slides out to the left and the new one in from the
    // right; without it this is SetItemList.
    void ShowNextItemList(const std::vector<Def::WeeklyItem>& items);
    void UpdateTopState(std::int32_t type);
    // The layouts placed for this screen, the table's bottom anchor and the claim button by
    // whether the contest is over.
    void UpdateUiState(bool isFinish);
    // The table spans from the top three's bottom point down to the bottom anchor.
    void ChangeTableViewLayout();
    engine::GameObject* BottomTransform() const { return _bottomTransform.Get(); }
    void SetNeedAnimation(bool flag) { _needAnimation = flag; }
    bool NeedAnimation() const { return _needAnimation; }
    void ScrollToIndex(std::int32_t index);
    // With the animation flag: every top cell but `index` stopped, row `index` in its start pose.
    void SetItemAnimStart(std::int32_t index);
    void PlayItemAnim(std::int32_t index);
    // The first cell showing a player of that name plays its show animation.
    void PlayItemAnim(const Def::WeeklyItem& item);

    // Row i of all players: the top three's cell for i < 3, else the table's row i - 3.
    ArtActivityWeeklyContestCellView* GetItemByIndex(std::int32_t index) const;
    ArtActivityWeeklyContestCellView* GetCellView(std::int32_t index) const;
    engine::GameObject* GetItemRewardPosition(std::int32_t index) const;
    engine::GameObject* GetItemLogoPosition(std::int32_t index) const;
    engine::ui::RectTransform* GetItemLogoCollider(std::int32_t index) const;
    std::int32_t ScrollListIndex() const { return _scrollListIndex; }
    std::int32_t TopStyle() const { return _topStyle; }
    std::size_t TableRowCount() const { return _tableRows.size(); }
    // The copies sliding out now.
    std::size_t SlidingCopies() const;

private:
    ArtActivityWeeklyContestTopView* TopView() const;
    void FillTable(engine::GameObject* parent, const std::vector<Def::WeeklyItem>& items,
                   std::vector<engine::Ref<ArtActivityWeeklyContestCellView>>* kept);
    void SlideOutCopyOfTable();
    // The top cells slide out as copies; the real ones take the new three and come in.
    void ShowNextView(const std::vector<Def::WeeklyItem>& top3, float duration);
    void SlideOutCopyOfBottomLayout();
    // A copy of a live object under its parent, sliding `SlideUnits` left and gone at the end.
    engine::GameObject* SlideOutCopyOf(engine::GameObject* original, float duration);

    std::int32_t _topStyle = 1;
    bool _needAnimation = false;
    std::int32_t _scrollListIndex = 0;
    std::vector<engine::Ref<ArtActivityWeeklyContestCellView>> _tableRows;
    std::vector<Def::WeeklyItem> _tableItems;
    std::vector<engine::Ref<engine::GameObject>> _copies;
    engine::Ref<engine::GameObject> _bottomTransform;
};

}  // namespace View

// The views' components, for the view assets. Once, at start-up.
void RegisterArtActivityWeeklyContest();

}  // namespace ArtActivityWeeklyContest
