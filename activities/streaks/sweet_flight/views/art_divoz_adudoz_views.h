#pragma once
// The hand-written side of the "art.activity.vivud.oredaz" views (their classes are generated from
// ArtDivozAdudozUIPrefab.prefab and ArtDivozAdudozIntroPopupPrefab.prefab): the climb's rows with
// their claim buttons, the marker, the top step and the countdown; the rules popup's texts; and
// the openers. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/streaks/sweet_flight/views/sf_item_data.h"
#include "content/Catalog/Packages/art.activity.vivud.oredaz/Assets/Art/art_divoz_adudoz_intro_popup_prefab_prefab.h"
#include "content/Catalog/Packages/art.activity.vivud.oredaz/Assets/Art/art_divoz_adudoz_uiprefab_prefab.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtDivozAdudoz::Art {

inline constexpr const char* MainViewPath =
    "Packages/art.activity.vivud.oredaz/Assets/Art/ArtDivozAdudozUIPrefab.prefab";
inline constexpr const char* IntroViewPath =
    "Packages/art.activity.vivud.oredaz/Assets/Art/ArtDivozAdudozIntroPopupPrefab.prefab";

// The step whose claim button was pressed; a key of the main view's data, as its button actions.
inline const ArtCore::ArtKey<Logic::Object> ActionOnSFItemClaim{"actionOnSFItemClaim"};

class ArtDivozAdudozTaskUIPrefab;

class ArtDivozAdudozUIPrefab final : public Gen::DivozAdudozUIPrefab {
public:
    // Rows drawn at once around the marker.
    static constexpr int ShownRows = 10;

    void SetDataItems(const Logic::Object& value) override;
    void SetDataItem(const Logic::Object& value) override;
    void SetTopTaskItem(const Logic::Object& value) override;
    void SetArrowIndex(const std::int32_t& row) override;
    // Moves the marker to `row` (−1: the top step): the bee flies there while the rows scroll
    // and the page takes no taps; the steps it reaches on the way up may be claimed. Without a
    // bee on the asset the marker moves at once.
    void AnimToIndex(const std::int32_t& row) override;
    void PlayCountdown(const std::int32_t& seconds) override;

    // Writes the step at "actionOnSFItemClaim" as its claim button does.
    void PressClaim(const Def::SFItem& item);

    const Def::SFItemList& Rows() const { return items_; }
    const Def::SFItem& TopItem() const { return top_; }
    std::int32_t ArrowRow() const { return arrow_; }
    // The claim buttons drawn now, by step index (the top step included).
    std::vector<std::int32_t> ClaimButtons() const;
    // The cell drawn for a step, null when its row is not drawn.
    engine::GameObject* CellOf(std::int32_t index) const;
    bool Moving() const { return moving_; }

    // The track as the moves drive it. The scroll is the row drawn at the top of the window
    // (fractions between rows); the bee flies along the rows (its row, a fraction on the way)
    // and from row 0 on to the top step (its share of that way).
    float ScrollTop() const { return scrollTop_; }
    void SetScrollTop(float row);
    // The scroll that shows `row` in the middle of the window, as far as the rows reach.
    float ScrollTopFor(std::int32_t row) const;
    // The rows' content as the layers that move with it see it: its height, the window's, and
    // the content's height in the window (−(content − window) / 2 at the top of the track, as
    // much above at its foot).
    float TrackHeight() const;
    float WindowHeight() const;
    float ContentY() const;
    float BeeRow() const { return beeRow_; }
    void SetBeeRow(float row);
    float BeeTopShare() const { return beeTop_; }
    void SetBeeTopShare(float share);
    // The bee, null without one on the asset.
    engine::GameObject* Bee() const;
    // An available step's claim shows once the bee has reached its row; until then it is hidden.
    void RevealReachedClaims();
    void ShowTopClaim();
    // The end of a move: the marker stands at `end`, the next move starts there.
    void FinishMove(std::int32_t start, std::int32_t end);
    // The task cells drawn now.
    std::vector<ArtDivozAdudozTaskUIPrefab*> TaskCells() const;
    // The page takes no taps while anyone holds them off (a move, the first showing).
    void HoldTaps(bool hold);
    bool HoldsTaps() const { return tapHolds_ > 0; }

protected:
    void Update() override;

private:
    void Redraw();
    // Where the drawn rows and the bee stand for the scroll.
    void Place();
    void PlaceBee();
    // The height in the panel of a row, a fraction between rows too.
    float RowY(float row) const;
    void DrawTop();
    void MoveArrow(std::int32_t row);
    engine::Routine PlayArrowAnimator(std::int32_t startIndex, std::int32_t endIndex);
    void SnapBee();

    Def::SFItemList items_;
    Def::SFItem top_;
    std::int32_t arrow_ = 0;
    std::optional<std::int64_t> endMs_;
    struct DrawnRow {
        engine::Ref<engine::GameObject> cell;
        Def::SFItem item;
        engine::ui::Color color;  // the cell's own background
        std::int32_t row = 0;
    };
    std::vector<DrawnRow> drawn_;
    bool topWired_ = false;
    std::optional<std::int32_t> pendingArrow_;
    bool moving_ = false;
    int tapHolds_ = 0;
    bool showPending_ = false;
    float scrollTop_ = 0;
    std::int32_t drawnFirst_ = -1;
    float beeRow_ = 0;
    float beeTop_ = 0;
};

class ArtDivozAdudozIntroPopupPrefab final : public Gen::DivozAdudozIntroPopupPrefab {
public:
    void SetIntroData(const Logic::Object& value) override;
    // The popup's scale on a screen whose layout gives `layoutY` for its 11.7 units: smaller
    // only, so it fits a short screen.
    static float ScaleFor(float layoutY);

protected:
    void Awake() override;
    void Start() override;
};

// The view classes for the view assets. Once.
void RegisterDivozAdudozViews();

}  // namespace ArtDivozAdudoz::Art

namespace ArtDivozAdudoz::Open {

using MainResult = ArtCore::OpenResult<Art::ArtDivozAdudozUIPrefab>;
using IntroResult = ArtCore::OpenResult<Art::ArtDivozAdudozIntroPopupPrefab>;

engine::Routine DivozAdudozUI(std::shared_ptr<ArtCore::IArtOpenContext> openContext, Logic::Object data,
                              MainResult callback, std::string path = Art::MainViewPath);
engine::Routine DivozAdudozIntroUI(std::shared_ptr<ArtCore::IArtOpenContext> openContext, Logic::Object data,
                                   IntroResult callback);

}  // namespace ArtDivozAdudoz::Open
