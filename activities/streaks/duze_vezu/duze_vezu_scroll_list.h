#pragma once
// The pass popup's track: one cell per row of a snapshot (head -1 and 0, one task row each, foot
// -2) stacked top to bottom, opened on the current row, and the highlight that carries the
// current row's line from the row seen last down to the new one, (rows passed) x 0.23 s. Each
// task row has its index column and two reward views (free, premium) with the reward's icon, the
// premium lock and the claim button with its checkmark; a tap on a reward claims it, offers the
// pass or shows a bubble, by its state.
//
//   list->Init(data.CellMetaList);
//   if (auto* asg = list->GetScrollAsg(&seen, &now)) play it;
//   list->UpdateData(now.CellMetaList);   // the rows take the present states, locks open
//
// Reward states only move forward in the views: Lock -> Unmet/CanClaim, Unmet -> CanClaim,
// CanClaim -> Claimed. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/streaks/duze_vezu/duze_vezu_popup_data.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/pointer_event.h"
#include "ui_kit/scroll/base_scroll_cell.h"

namespace engine::ui {
class Text;
}
namespace engine::view {
class ViewAsset;
}
namespace ArtCore {
class ArtTextBubbleDisPlayer;
class ArtAssetBubbleDisPlayer;
class ArtAssetRewardTipsDisPlayer;
}  // namespace ArtCore
namespace ArtCurrency::View {
class ArtCurrencyView;
}
namespace Corvane::UI {
class CellButton;
class UiScrollView;
}  // namespace Corvane::UI
namespace Corvane::AnimationScript::Base {
class AnimationScriptBase;
class AnimationScriptGroup;
}  // namespace Corvane::AnimationScript::Base
namespace Infrastructure::Animation::DoTween {
class DoTweenAnimation;
}
namespace Corvane::Activity::Systems::DuzeVezu::Popup {
class DuzeVezuPopup;
}

namespace Corvane::Activity::Systems::DuzeVezu::DuzeVezuTaskReward {

using AnimationStep = AnimationScript::Base::AnimationScriptBase;

class DuzeVezuTaskRewardItemView : public engine::Behaviour {
public:
    engine::Ref<ArtCurrency::View::ArtCurrencyView> artCurrencyView;

    void SetReward(const DuzeVezuTaskRewardData& data);
    // A box shows as itself ("Normal"), any other reward as its first item with its count
    // ("SpecialIcon").
    void UpdateUI();

private:
    std::optional<DuzeVezuTaskRewardData> _data;
};

class DuzeVezuTaskRewardLockView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<AnimationStep> lockDeathAni;

    void Init(DuzeVezuTaskRewardState state);
    void UpdateState(DuzeVezuTaskRewardState state);
    void DoUnlock();
    DuzeVezuTaskRewardState CurrentState() const { return _state; }

private:
    DuzeVezuTaskRewardState _state = DuzeVezuTaskRewardState::None;
};

class DuzeVezuTaskRewardClaimView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> claimButton, claimedIcon;
    engine::Ref<AnimationStep> buttonBrithAni, buttonDeathAni, iconBrithAni;

    void Init(DuzeVezuTaskRewardState state);
    void UpdateState(DuzeVezuTaskRewardState state);
    void UpdateUI();
    void DoCanClaim();
    void DoClaim();
    DuzeVezuTaskRewardState CurrentState() const { return _state; }

private:
    DuzeVezuTaskRewardState _state = DuzeVezuTaskRewardState::None;
};

class DuzeVezuTaskRewardView : public engine::Behaviour {
public:
    static constexpr const char* GainReason = "activity_duze_vezu";

    engine::Ref<Popup::DuzeVezuPopup> duzeVezuPopup;
    engine::Ref<DuzeVezuTaskRewardItemView> taskRewardItemView;
    engine::Ref<DuzeVezuTaskRewardLockView> taskRewardLockView;
    engine::Ref<DuzeVezuTaskRewardClaimView> taskRewardClaimView;
    engine::Ref<UI::CellButton> boxButton;
    engine::Ref<engine::ui::Text> buttonText;
    engine::Ref<ArtCore::ArtTextBubbleDisPlayer> textBubbleDisPlayer;
    engine::Ref<ArtCore::ArtAssetBubbleDisPlayer> assetBubbleDisPlayer;
    engine::Ref<ArtCore::ArtAssetRewardTipsDisPlayer> rewardTipsDisPlayer;

    void InitTaskReward(const DuzeVezuTaskRewardData& data);
    void UpdateTaskReward(const DuzeVezuTaskRewardData& data);
    void UpdateRewardState(DuzeVezuTaskRewardState state);
    void OnClickTip(engine::ui::PointerEventData& pointerEvent);
    // Grants and claims the reward when the rules hold it claimable now; nothing otherwise.
    void OnClickClaimButton();
    void ClaimRewardTip(const std::string& rewardText);
    void ShowAssetBubble(const std::string& rewardText);
    void TipTextBubblePopup(const std::string& text);

    const std::optional<DuzeVezuTaskRewardData>& Data() const { return _oldData; }

private:
    std::optional<DuzeVezuTaskRewardData> _oldData;
};

}  // namespace Corvane::Activity::Systems::DuzeVezu::DuzeVezuTaskReward

namespace Corvane::Activity::Systems::DuzeVezu::DuzeVezuScrollList {

using AnimationStep = AnimationScript::Base::AnimationScriptBase;
using DuzeVezuTaskReward::DuzeVezuTaskRewardState;
using DuzeVezuTaskReward::DuzeVezuTaskRewardView;
using Popup::DuzeVezuCellMeta;
using Popup::DuzeVezuPopupData;

class DuzeVezuCellIndexView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> indexTextGreen;
    engine::Ref<engine::GameObject> goldenLine, goldenLineOther, normalLine, indexGreenStar, indexBlueGo,
        indexGreenGo;
    engine::Ref<AnimationStep> goldLineUpAni, goldLineDownAni;

    // Row 0 is the start row: a star instead of its number.
    void Init(std::int32_t index, DuzeVezuTaskRewardState freeState, bool isCurrent);
    void UpdateForAnimationStart();
    AnimationStep* GetBeforeProgressAni();
    AnimationStep* GetAfterProgressAni();
};

class DuzeVezuCellView : public UI::BaseScrollCell {
public:
    engine::Ref<DuzeVezuTaskRewardView> freeTaskView, iapTaskView;
    engine::Ref<DuzeVezuCellIndexView> indexView;
    std::int32_t showIndex = 0;

    using UI::BaseScrollCell::InitUi;
    void InitUi(const DuzeVezuCellMeta& meta);
    void UpdateUi(const DuzeVezuCellMeta& meta);
    const std::optional<DuzeVezuCellMeta>& CellMeta() const { return _cellMeta; }

private:
    std::optional<DuzeVezuCellMeta> _cellMeta;
};

struct DuzeVezuSampleCell {
    std::int32_t cellType = 0;
    std::shared_ptr<const engine::view::ViewAsset> prefab;
};

class DuzeVezuScrollView : public engine::Behaviour {
public:
    static constexpr float SecondsPerRow = Popup::ScrollSecondsPerRow;

    std::vector<DuzeVezuSampleCell> sampleCells;
    engine::Ref<UI::UiScrollView> scrollView;
    engine::Ref<engine::GameObject> maskGo;
    engine::Ref<Infrastructure::Animation::DoTween::DoTweenAnimation> maskAni;
    // The popup whose rows these are, handed to every reward view.
    engine::Ref<Popup::DuzeVezuPopup> popup;

    void Init(const std::vector<DuzeVezuCellMeta>& cellMetas);
    void UpdateData(const std::vector<DuzeVezuCellMeta>& cellMetas);
    // The highlight's move from the old snapshot's current row to the new one; null when the rows
    // did not advance or the views are gone. The group removes itself when it completes.
    AnimationScript::Base::AnimationScriptGroup* GetScrollAsg(const DuzeVezuPopupData* oldData,
                                                              const DuzeVezuPopupData* newData);
    void CleanCell();
    void Release() { CleanCell(); }
    float GetPositionY(float height) const { return _contentValue / 2 - height; }

    float ContentValue() const { return _contentValue; }
    const std::vector<engine::Ref<UI::BaseScrollCell>>& Cells() const { return _cells; }
    const std::vector<engine::Ref<DuzeVezuCellView>>& CellViews() const { return _cellViews; }
    UI::BaseScrollCell* CurrentCell() const { return _currentCells.Get(); }
    // The task row of that index; null when there is none.
    DuzeVezuCellView* RowOf(std::int32_t showIndex) const;

private:
    UI::BaseScrollCell* MakeCell(const DuzeVezuCellMeta& meta);

    std::vector<engine::Ref<UI::BaseScrollCell>> _cells;
    float _contentValue = 0;
    engine::Ref<UI::BaseScrollCell> _currentCells;
    std::vector<engine::Ref<DuzeVezuCellView>> _cellViews;
};

// The list's components, for the popup's view asset.
void RegisterDuzeVezuScrollList();

}  // namespace Corvane::Activity::Systems::DuzeVezu::DuzeVezuScrollList
