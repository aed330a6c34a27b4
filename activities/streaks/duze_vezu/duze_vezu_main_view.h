#pragma once
// The pass's main screen: the level bar (`DuzeVezuProgress` over an `ArtProgressView`), the
// vertical track with its 31 marks (`TableProgress`), the reward rows with a free and a premium
// item each, and what moves on it: the replay of the levels gained since it was last seen, the
// premium unlock after a purchase and the claim of one reward. It writes no game state; its
// items report taps through "actionOnFreeItemClick" and "actionOnIapItemClick" with the row.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "activities/streaks/duze_vezu/duze_vezu_view_records.h"
#include "content/Catalog/Packages/art.activity.tile.pass/Assets/Art/art_duze_vezu_uiprefab_prefab.h"
#include "engine/behaviour.h"
#include "engine/routine.h"

namespace Corvane::UI {
class UiScrollView;
}
namespace engine::ui {
class Image;
class Text;
class Button;
}  // namespace engine::ui

namespace ArtActivityDuzeVezu::View {

using RowList = std::vector<std::shared_ptr<Def::DuzeVezuRewardListData>>;

// A horizontal bar grown by its width (the fill's right anchor, in units of maxWidth).
class ArtProgressView : public engine::Behaviour {
public:
    float minWidth = 0;
    float maxWidth = 12.5f;
    engine::Ref<engine::ui::Image> spriteRenderer;
    engine::Ref<engine::ui::Text> progressText;

    engine::Routine ChangeProgress(std::int32_t curProgress, std::int32_t maxProgress, float duration);
    engine::Routine SetProgress(std::int32_t curProgress, std::int32_t maxProgress) {
        return ChangeProgress(curProgress, maxProgress, 0);
    }
    engine::Routine StartProgress(float progress, std::int32_t maxProgress, float duration);
    float Width() const;
    // Seconds the last started animation runs (0 when it jumped).
    float lastStepSeconds = 0;

private:
    void SetWidth(float width, std::int32_t maxProgress);
};

// The level bar: replays a run of levels one after another.
class DuzeVezuProgress : public engine::Behaviour {
public:
    engine::Ref<ArtProgressView> artProgressView;
    engine::Ref<engine::ui::Text> level;
    float duration = 0.85f;
    float particleInterval = 0.1f;
    float nextProgressInterval = 0.2f;
    std::optional<Def::ProgressData> LastProgressData;

    void SetProgress(const Def::ProgressData& data);
    void SetProgress(const std::vector<Def::ProgressData>& list);
    void SetEndAction(std::function<void()> action) { endAction_ = std::move(action); }

private:
    engine::Routine PlayProgressAnim(std::vector<Def::ProgressData> list);
    std::function<void()> endAction_;
};

// The vertical track beside the rows; it always counts 31 marks and reports each one it passes.
class TableProgress : public engine::Behaviour {
public:
    static constexpr std::int32_t Marks = 31;
    float minHeight = 0;
    float maxHeight = 12.5f;
    float maxMissing = 0.45f;
    // Seconds per level climbed.
    float secondsPerLevel = 0.3f;
    engine::Ref<engine::ui::Image> spriteRenderer;

    void SetMaxLevel(std::int32_t level) { maxLevel_ = level; }
    void SetGraduationAction(std::function<void(std::int32_t)> action) {
        graduationAction_ = std::move(action);
    }
    void SetProgress(const Def::ProgressData& data);
    // Plays the prepared climb; its seconds, 0 when nothing is prepared.
    float PlayProgressAnim();
    std::int32_t CurProgress() const { return curProgress_; }
    float Height() const;

private:
    engine::Routine StartProgress(std::int32_t progress, std::int32_t maxProgress, float duration);
    void SetHeight(float height);
    void MarkTest(float height);

    std::int32_t curProgress_ = -1;
    std::int32_t maxProgress_ = Marks;
    std::int32_t maxLevel_ = 0;
    std::optional<Def::ProgressData> animProgressData_;
    std::function<void(std::int32_t)> graduationAction_;
};

}  // namespace ArtActivityDuzeVezu::View

namespace ArtActivityDuzeVezu::Art {

using View::RowList;

class ArtDuzeVezuUIPrefab : public Gen::DuzeVezuUIPrefab {
public:
    static constexpr const char* Address =
        "Packages/art.activity.tile.pass/Assets/Art/ArtDuzeVezuUIPrefab.prefab";
    static constexpr float RowHeight = 3.864f;
    static constexpr float HeaderHeight = 1.932f;
    // Rows the table's window holds; the header takes half a row.
    static constexpr int ShownRows = 5;

    // The scroll table under the rows (the rows object's scroll view).
    engine::Ref<Corvane::UI::UiScrollView> uiTableView;
    // Seconds of an animated scroll to one row.
    float itemScrollTime = 0;

    void SetMaxLevel(const std::int32_t& value) override;
    void SetLastProgress(const Logic::Object& value) override;
    void SetProgressList(const Logic::Object& value) override;
    void SetTableProgress(const Logic::Object& value) override;
    void SetDataItems(const Logic::Object& value) override;
    void OnRewardClaim(const Logic::Object& value) override;

    // The table's rows: a header first, then the row of task `level` at `level` + 1.
    const RowList& TableRows() const { return table_; }
    // The row cell's free or premium item button (null when the row is not shown).
    engine::ui::Button* ItemButton(std::int32_t level, bool isFree) const;
    View::DuzeVezuProgress* LevelBar() const { return levelBar_.Get(); }
    View::TableProgress* Track() const { return track_.Get(); }
    // Redraws the row showing that record.
    void SetDataItem(const std::shared_ptr<Def::DuzeVezuRewardListData>& row);
    // Brings the row at the table index to the window's top (header 0), at once or over
    // itemScrollTime seconds.
    void ScrollToIndex(int index, bool animated = false);
    // The table index whose row is at the window's top.
    int FirstShownIndex() const;

protected:
    void Awake() override;
    bool OnWillPurchaseSetActive(const ArtCore::ContextPtr& context, const bool& value) override;

private:
    struct Cell;
    void Rebuild();
    void DrawRow(Cell& cell);
    float RowPixels() const;
    float RowTop(int index) const;
    RowList GetDataList() const;
    void Tap(const std::shared_ptr<Def::DuzeVezuRewardListData>& row, bool isFree);
    void OnProgressAnimAfter();
    void OnTableProgressGraduationAnim(std::int32_t level);
    static engine::Routine ProgressAnimAfter(engine::Ref<ArtDuzeVezuUIPrefab> self);
    static engine::Routine SetPurchaseSuccess(engine::Ref<ArtDuzeVezuUIPrefab> self);
    static engine::Routine PurchaseEnd(engine::Ref<ArtDuzeVezuUIPrefab> self,
                                       std::shared_ptr<Def::DuzeVezuRewardListData> row);
    static engine::Routine ClaimEnd(engine::Ref<ArtDuzeVezuUIPrefab> self,
                                    std::shared_ptr<Def::DuzeVezuRewardListData> row, bool isFree);

    std::optional<std::vector<Def::ProgressData>> progressDataList_;
    std::int32_t maxLevel_ = 0;
    bool isAloneEndTask_ = false;
    std::optional<Def::ProgressData> lastProgressData_;
    RowList rewardListDataList_;
    RowList table_;
    std::vector<std::unique_ptr<Cell>> cells_;
    engine::Ref<View::DuzeVezuProgress> levelBar_;
    engine::Ref<View::TableProgress> track_;
};

// Makes the package's views for their view assets.
void RegisterDuzeVezuViews();

}  // namespace ArtActivityDuzeVezu::Art
