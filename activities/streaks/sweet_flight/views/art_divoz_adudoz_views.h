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

class ArtDivozAdudozUIPrefab final : public Gen::DivozAdudozUIPrefab {
public:
    // Rows drawn at once around the marker.
    static constexpr int ShownRows = 10;

    void SetDataItems(const Logic::Object& value) override;
    void SetDataItem(const Logic::Object& value) override;
    void SetTopTaskItem(const Logic::Object& value) override;
    void SetArrowIndex(const std::int32_t& row) override;
    // Moves the marker to `row` (−1: the top step) once the rows are drawn: the steps passed on
    // the way up may be claimed.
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

protected:
    void Update() override;

private:
    void Redraw();
    void DrawTop();
    void MoveArrow(std::int32_t row);

    Def::SFItemList items_;
    Def::SFItem top_;
    std::int32_t arrow_ = 0;
    std::optional<std::int64_t> endMs_;
    struct DrawnRow {
        engine::Ref<engine::GameObject> cell;
        Def::SFItem item;
        engine::ui::Color color;  // the cell's own background
    };
    std::vector<DrawnRow> drawn_;
    bool topWired_ = false;
    std::optional<std::int32_t> pendingArrow_;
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
