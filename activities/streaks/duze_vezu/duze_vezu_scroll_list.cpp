/*
 * Builds and drives the scrolling reward list of a streak activity: rows that pair a free with a
 * paid reward, and a list that stacks them and animates progress between them.
 * DuzeVezuScrollView::Init makes the cells from their metas and hands each task row its data,
 * which passes down to the lock, item and claim views. Later data comes through UpdateData, where
 * the lock and claim views compare the new state with the one they hold and animate the change. A
 * tap takes the opposite path, from the row's button through OnClickTip to the rules and back into
 * the drawn state. GetScrollAsg builds the move from the old current row to the new one, and
 * relies on the positions and total height that Init left behind.
 */
#include "activities/streaks/duze_vezu/duze_vezu_scroll_list.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "activities/streaks/duze_vezu/duze_vezu_art_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_data_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_popup.h"
#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "engine/exception_text.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "engine/ui/tween/ease.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/view_asset.h"
#include "home/currency/art_currency_view.h"
#include "home/currency/currency_info.h"
#include "launch/language/language_manager.h"
#include "state/rules/reward_helper.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/animation/animation_script_creator.h"
#include "ui_kit/animation/animation_script_group_builder.h"
#include "ui_kit/animation/do_tween_animation.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/scroll/cell_button.h"
#include "ui_kit/scroll/ui_scroll_mask.h"
#include "ui_kit/scroll/ui_scroll_view.h"
#include "ui_kit/views/art_view_extend.h"
#include "ui_kit/views/art_view_template.h"
#include "ui_kit/widgets/bubble/bubble_displayers.h"

namespace Corvane::Activity::Systems::DuzeVezu {

namespace {

using AnimationScript::Base::AnimationScriptBase;
using AnimationScript::Base::AnimationScriptGroupBuilder;
using DuzeVezuTaskReward::DuzeVezuTaskRewardState;
using State = DuzeVezuTaskRewardState;

// Optional parts of a view asset may be unset, so a null object is skipped and callers need no
// checks of their own.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetScale(const engine::Ref<engine::GameObject>& object, float scale) {
    if (object) object->GetTransform()->localScale = {scale, scale, 1};
}

std::string Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

engine::Vector3 Minus(engine::Vector3 a, engine::Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

void PlaySound(const char* key) {
    Infrastructure::Audio::AudioManager::Instance().PlayWithKey(key, false);
}

// Asks the task data, not the view, whether this reward has been claimed. An unknown task counts
// as not claimed.
bool ClaimedByTheRules(const DuzeVezuTaskReward::DuzeVezuTaskRewardData& data) {
    auto task = DuzeVezuDataHelper::GetTaskById(data.TaskId);
    if (!task) return false;
    auto& iap = task->GetIAPReward();
    // The paid reward is taken when its id equals TaskRewardId; an id that does not match falls to
    // the free reward, without a check against the free reward's own id.
    auto& reward =
        static_cast<std::int32_t>(iap.GetRewardId()) == data.TaskRewardId ? iap : task->GetFreeReward();
    return reward.GetTaskRewardState() ==
           ServerData::Requests::ActivityRelated::Enums::TaskRewardState::Claimed;
}

// Plays an animation step of the view asset and runs `end` once it completed; at once without
// a step, so the end state never waits on art that is missing.
void PlayStep(const engine::Ref<AnimationScriptBase>& step, std::function<void()> end) {
    // A step whose object is inactive in the hierarchy is treated like a missing one. `end` may
    // therefore run before PlayStep returns, so callers set up their starting look first.
    if (!step || !step->GetGameObject()->ActiveInHierarchy()) {
        if (end) end();
        return;
    }
    // OnEnd is replaced, not added to: playing the same step again drops the callback of the
    // earlier run.
    step->OnEnd = std::move(end);
    QxFramework::CoroutineUtil::StartCoroutine(step->Play());
}

}  // namespace

// ---- reward views

namespace DuzeVezuTaskReward {

void DuzeVezuTaskRewardItemView::SetReward(const DuzeVezuTaskRewardData& data) {
    _data = data;
    UpdateUI();
}

// Draws nothing until both the view and the data are there, so SetReward may come before the art
// is wired.
void DuzeVezuTaskRewardItemView::UpdateUI() {
    auto* view = artCurrencyView.Get();
    if (!view || !_data) return;
    const auto& reward = _data->Reward2Data;
    auto info = std::make_shared<ArtCurrency::Def::CurrencyInfo>();
    // A box shows its Head asset; other rewards show the first entry of Content, and further
    // entries are not drawn. With no Head or an empty Content the currency type is 0 and Count
    // keeps its default.
    if (reward.Type == ServerData::Model::RewardType::Box) {
        view->SetCurrencyViewType("Normal");
        view->SetCurrencyType(reward.Head ? static_cast<std::int32_t>(reward.Head->AssetId) : 0);
        if (reward.Head) info->Count = static_cast<std::int32_t>(reward.Head->Value);
    } else {
        view->SetCurrencyViewType("SpecialIcon");
        view->SetCurrencyType(reward.Content.empty() ? 0
                                                     : static_cast<std::int32_t>(reward.Content[0].AssetId));
        if (!reward.Content.empty()) info->Count = static_cast<std::int32_t>(reward.Content[0].Value);
    }
    view->SetInfo(std::move(info));
}

// Shows or hides the lock at once, without animation. The state kept here is what UpdateState
// later compares against.
void DuzeVezuTaskRewardLockView::Init(State state) {
    _state = state;
    SetActive(lockObject, state == State::Lock);
}

// Only the step from Lock to Unmet or CanClaim opens the lock. Since the new state is stored
// afterwards, a repeated update finds a state other than Lock and does not replay the sound and
// animation.
void DuzeVezuTaskRewardLockView::UpdateState(State state) {
    if (_state != State::Lock || (state != State::Unmet && state != State::CanClaim)) return;
    DoUnlock();
    _state = state;
}

void DuzeVezuTaskRewardLockView::DoUnlock() {
    // The lock is switched on before the step starts, because PlayStep skips straight to the end
    // for a step that is inactive in the hierarchy.
    SetActive(lockObject, true);
    PlaySound("duze_vezu_unlocked_reward");
    // The lock's death animation opens it; the lock is gone once it ended.
    engine::Ref<DuzeVezuTaskRewardLockView> self(this);
    PlayStep(lockDeathAni, [self] {
        if (self) SetActive(self->lockObject, false);
    });
}

// Stores the state without drawing it; UpdateUI has to follow, as InitTaskReward does.
void DuzeVezuTaskRewardClaimView::Init(State state) {
    _state = state;
}

void DuzeVezuTaskRewardClaimView::UpdateUI() {
    SetActive(claimButton, false);
    SetActive(claimedIcon, false);
    // DoCanClaim and DoClaim start their growth from scale 0, so a plain redraw puts both objects
    // back to full size, or one could be active yet invisible.
    SetScale(claimButton, 1);
    SetScale(claimedIcon, 1);
    SetActive(claimButton, _state == State::CanClaim);
    SetActive(claimedIcon, _state == State::Claimed);
}

// Turns a change of state into an animation: to CanClaim the button grows in, from CanClaim to
// Claimed the button gives way to the icon. A view holding None or Claimed redraws the state it
// has.
void DuzeVezuTaskRewardClaimView::UpdateState(State state) {
    // Lock is accepted beside Unmet because a change from Lock to Unmet is not stored here. A
    // reward going Lock, Unmet, CanClaim still holds Lock at the last step and must get its button
    // all the same.
    if ((_state == State::Lock || _state == State::Unmet) && state == State::CanClaim) {
        _state = State::CanClaim;
        DoCanClaim();
    } else if (_state == State::CanClaim && state == State::Claimed) {
        _state = State::Claimed;
        DoClaim();
    } else if (_state == State::None || _state == State::Claimed) {
        UpdateUI();
    }
}

void DuzeVezuTaskRewardClaimView::DoCanClaim() {
    // Scale 0 is set before the button is activated so it does not flash at full size ahead of its
    // animation.
    SetScale(claimButton, 0);
    SetActive(claimButton, true);
    engine::Ref<DuzeVezuTaskRewardClaimView> self(this);
    // Fixes the final size whether the step played or was skipped. The Ref is tested because the
    // view may be gone by the time the step ends.
    auto grown = [self] {
        if (self) SetScale(self->claimButton, 1);
    };
    if (GetGameObject()->ActiveInHierarchy())
        PlayStep(buttonBrithAni, grown);
    else
        grown();
}

// Runs in two stages: the button plays its closing step, and only in that step's end callback does
// the icon appear and grow. _state is already Claimed by then, so the logic does not wait for the
// art.
void DuzeVezuTaskRewardClaimView::DoClaim() {
    SetScale(claimButton, 1);
    SetActive(claimButton, true);
    engine::Ref<DuzeVezuTaskRewardClaimView> self(this);
    PlayStep(buttonDeathAni, [self] {
        if (!self) return;
        SetActive(self->claimButton, false);
        SetScale(self->claimedIcon, 0);
        SetActive(self->claimedIcon, true);
        auto grown = [self] {
            if (self) SetScale(self->claimedIcon, 1);
        };
        // The row can be hidden while the button's step runs. The icon then takes its full size
        // directly, and neither the checkmark act nor the icon's step is started.
        if (!self->GetGameObject()->ActiveInHierarchy()) return grown();
        ArtCore::ArtMonoBehaviour::Act(self.Get(), ArtConst::ActType::DuzeVezuCheckmarkAppear,
                                       Logic::Object{});
        PlayStep(self->iconBrithAni, grown);
    });
}

// First drawing of a reward, without transitions. The lock and claim views get their starting
// state here, which UpdateTaskReward needs to tell what has changed.
void DuzeVezuTaskRewardView::InitTaskReward(const DuzeVezuTaskRewardData& data) {
    _oldData = data;
    if (taskRewardItemView) taskRewardItemView->SetReward(data);
    if (taskRewardLockView) taskRewardLockView->Init(data.RewardState);
    if (taskRewardClaimView) {
        taskRewardClaimView->Init(data.RewardState);
        taskRewardClaimView->UpdateUI();
    }
    engine::Ref<DuzeVezuTaskRewardView> self(this);
    if (boxButton)
        boxButton->Init([self](engine::ui::PointerEventData& event) {
            if (self) self->OnClickTip(event);
        });
    if (buttonText) buttonText->SetText(Text(151104, "Claim"));
}

// Replaces the data that taps act on and passes on the state alone; the item view is not told, so
// the icon and count stay as InitTaskReward drew them.
void DuzeVezuTaskRewardView::UpdateTaskReward(const DuzeVezuTaskRewardData& data) {
    _oldData = data;
    UpdateRewardState(data.RewardState);
}

// Lock and claim views each keep their own state and are updated separately: a change from Lock to
// CanClaim opens the lock and brings in the button in the same call, while Lock to Unmet only
// opens the lock.
void DuzeVezuTaskRewardView::UpdateRewardState(State state) {
    if ((state == State::Unmet || state == State::CanClaim) && taskRewardLockView &&
        taskRewardLockView->CurrentState() == State::Lock)
        taskRewardLockView->UpdateState(state);
    if (taskRewardClaimView) taskRewardClaimView->UpdateState(state);
}

// The whole reward is one button, and the stored state decides what a tap means: a claim for
// CanClaim, otherwise a bubble or, for a locked reward that is no box, the popup's
// ActiveButtonPressed. Boxes that are locked or unmet show their contents instead of a hint.
void DuzeVezuTaskRewardView::OnClickTip(engine::ui::PointerEventData&) {
    if (!_oldData) return;
    const auto& reward = _oldData->Reward2Data;
    const bool box = reward.Type == ServerData::Model::RewardType::Box;
    // Wrapped in a lambda so that the text is built only in the branches that show it.
    const auto rewardText = [&reward] {
        return ServerData::Helper::RewardHelper::ConvertRewardToStr(reward);
    };
    switch (_oldData->RewardState) {
        case State::Claimed:
            PlaySound("duze_vezu_click_received_reward");
            TipTextBubblePopup(Text(151105, "This Reward has already been collected\xEF\xBC\x81"));
            break;
        case State::Lock:
            PlaySound("duze_vezu_click_locked_reward");
            if (box)
                ShowAssetBubble(rewardText());
            else if (duzeVezuPopup)
                duzeVezuPopup->ActiveButtonPressed();
            break;
        case State::Unmet:
            PlaySound("duze_vezu_click_received_reward");
            if (box)
                ShowAssetBubble(rewardText());
            else
                TipTextBubblePopup(
                    Text(151106, "Collect more keys to unlock the stage and get this reward\xEF\xBC\x81"));
            break;
        case State::CanClaim:
            PlaySound("duze_vezu_get_reward");
            OnClickClaimButton();
            break;
        case State::None:
            break;
    }
}

void DuzeVezuTaskRewardView::OnClickClaimButton() {
    if (!_oldData || _oldData->RewardState != State::CanClaim) return;
    // The text is made before the grant, so the tip describes the reward as it stood when tapped.
    const auto text = ServerData::Helper::RewardHelper::ConvertRewardToStr(_oldData->Reward2Data);
    // The rules decide, not the drawn state: a reward they no longer hold Available pays nothing,
    // and one claimed elsewhere meanwhile is drawn claimed.
    if (!DuzeVezuArtHelper::GrantAndClaimReward(_oldData->TaskId, _oldData->TaskRewardId)) {
        // On a refused grant the view changes only if the rules say Claimed; otherwise it keeps
        // its state, and no tip is shown in either case.
        if (ClaimedByTheRules(*_oldData)) {
            _oldData->RewardState = State::Claimed;
            UpdateRewardState(State::Claimed);
        }
        return;
    }
    // The stored state changes before the animation starts, so a second tap during it lands in the
    // Claimed case of OnClickTip and does not try another grant.
    _oldData->RewardState = State::Claimed;
    UpdateRewardState(State::Claimed);
    ClaimRewardTip(text);
}

void DuzeVezuTaskRewardView::ClaimRewardTip(const std::string& rewardText) {
    if (rewardTipsDisPlayer) rewardTipsDisPlayer->ShowArtAssetBubble(rewardText);
}

void DuzeVezuTaskRewardView::ShowAssetBubble(const std::string& rewardText) {
    if (assetBubbleDisPlayer) assetBubbleDisPlayer->ShowArtAssetBubble(rewardText);
}

void DuzeVezuTaskRewardView::TipTextBubblePopup(const std::string& text) {
    if (textBubbleDisPlayer) textBubbleDisPlayer->ShowArtAssetBubble(text);
}

}  // namespace DuzeVezuTaskReward

// ---- rows and list

namespace DuzeVezuScrollList {

// Index 0 gets the star in place of a number. The colour follows the free reward alone: blue for
// Unmet, green for the other states, Lock included.
void DuzeVezuCellIndexView::Init(std::int32_t index, State freeState, bool isCurrent) {
    if (indexTextGreen) {
        indexTextGreen->SetText(std::to_string(index));
        indexTextGreen->GetGameObject()->SetActive(index != 0);
    }
    SetActive(indexGreenStar, index == 0);
    SetActive(goldenLine, isCurrent);
    SetActive(normalLine, !isCurrent);
    SetActive(indexBlueGo, freeState == State::Unmet);
    SetActive(indexGreenGo, freeState != State::Unmet);
}

// Turns both colours on together for the time the list's mask moves across the rows. Init is what
// picks a single colour again.
void DuzeVezuCellIndexView::UpdateForAnimationStart() {
    SetActive(indexBlueGo, true);
    SetActive(indexGreenGo, true);
}

// Hands out the step without playing it, or null where the asset has none. OnStart is taken here
// to show the golden line, which leaves OnEnd free for GetScrollAsg to start the scroll.
AnimationStep* DuzeVezuCellIndexView::GetBeforeProgressAni() {
    auto* step = goldLineUpAni.Get();
    if (!step) return nullptr;
    engine::Ref<DuzeVezuCellIndexView> self(this);
    step->OnStart = [self] {
        if (self) SetActive(self->goldenLine, true);
    };
    return step;
}

AnimationStep* DuzeVezuCellIndexView::GetAfterProgressAni() {
    auto* step = goldLineDownAni.Get();
    if (!step) return nullptr;
    engine::Ref<DuzeVezuCellIndexView> self(this);
    step->OnStart = [self] {
        if (self) SetActive(self->goldenLineOther, true);
    };
    return step;
}

void DuzeVezuCellView::InitUi(const DuzeVezuCellMeta& meta) {
    _cellMeta = meta;
    if (indexView) indexView->Init(meta.ShowIndex, meta.FreeTaskDate.RewardState, meta.IsCurrent);
    if (freeTaskView) freeTaskView->InitTaskReward(meta.FreeTaskDate);
    if (iapTaskView) iapTaskView->InitTaskReward(meta.IapTaskDate);
    // RowOf finds rows by this number, so it has to be the same index that FirstUndoIndex counts
    // in.
    showIndex = meta.ShowIndex;
}

// Updates the two rewards but not the index view: its line and colours stay as they are, so the
// progress animation can still start from the old look.
void DuzeVezuCellView::UpdateUi(const DuzeVezuCellMeta& meta) {
    _cellMeta = meta;
    if (freeTaskView) freeTaskView->UpdateTaskReward(meta.FreeTaskDate);
    if (iapTaskView) iapTaskView->UpdateTaskReward(meta.IapTaskDate);
}

// Makes one cell from the first sample of the wanted type. A missing sample or a failed
// Instantiate is logged and gives null, as does an Instantiate that returns null, and Init then
// leaves that entry out.
UI::BaseScrollCell* DuzeVezuScrollView::MakeCell(const DuzeVezuCellMeta& meta) {
    auto sample = std::find_if(sampleCells.begin(), sampleCells.end(),
                               [&meta](const DuzeVezuSampleCell& s) { return s.cellType == meta.CellType; });
    if (sample == sampleCells.end() || !sample->prefab) {
        Basic::Log::LogManager::LogFatal(
            "DuzeVezuScrollView: no sample cell of type " + std::to_string(meta.CellType), nullptr,
            "Activity", "P1");
        return nullptr;
    }
    auto* content = scrollView ? scrollView->GetContentTransform() : nullptr;
    // Without a scroll view the cells hang under the list's own object.
    engine::GameObject* parent = content ? content->GetGameObject() : GetGameObject();
    engine::GameObject* made = nullptr;
    try {
        made = sample->prefab->Instantiate(parent);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("DuzeVezuScrollView: cell not made", std::current_exception(),
                                         "Activity", "P1");
        return nullptr;
    }
    if (!made) return nullptr;
    auto* cell = made->GetComponent<UI::BaseScrollCell>();
    // A prefab without a cell component gets the plain base one, so it can still be measured,
    // placed and released like the others.
    if (!cell) cell = made->AddComponent<UI::BaseScrollCell>();
    cell->cellType = meta.CellType;
    // The qualified call runs the base version even for a task row, whose own InitUi takes the
    // full meta and follows below.
    cell->UI::BaseScrollCell::InitUi(std::make_shared<UI::BaseScrollCellMeta>(meta.CellType));
    auto* clip = scrollView ? scrollView->scrollsMask : nullptr;
    if (clip) clip->SetMaskAll(made);
    if (auto* row = dynamic_cast<DuzeVezuCellView*>(cell)) {
        for (auto* view : {row->freeTaskView.Get(), row->iapTaskView.Get()}) {
            if (!view) continue;
            // The popup is not one of the asset's fields, so each reward view receives it here; a
            // tap on a locked reward that is no box needs it.
            view->duzeVezuPopup = popup;
            // A tap on a row scrolled out of the list's window is no tap on it.
            if (view->boxButton && clip) view->boxButton->mask = clip;
        }
        row->InitUi(meta);
    }
    return cell;
}

// Works in two passes, because a cell's position depends on the total height, which is known only
// once the cells have been made and measured.
void DuzeVezuScrollView::Init(const std::vector<DuzeVezuCellMeta>& cellMetas) {
    // A list built again does not keep the old rows under the new ones.
    CleanCell();
    _contentValue = 0;
    for (std::size_t i = 0; i < cellMetas.size(); ++i) {
        const auto& meta = cellMetas[i];
        auto* cell = MakeCell(meta);
        if (!cell) continue;
        _contentValue += cell->GetSize().y;
        _cells.emplace_back(cell);
        auto* row = dynamic_cast<DuzeVezuCellView*>(cell);
        // If several rows are marked current, the last one wins.
        if (row && meta.CellType == DuzeVezuCellMeta::TaskCell && meta.IsCurrent) _currentCells = cell;
        // With no current row, the last entry becomes the cell to scroll to, provided it could be
        // made.
        if (i + 1 == cellMetas.size() && !_currentCells) _currentCells = cell;
        if (row) _cellViews.emplace_back(row);
    }
    if (auto* scroll = scrollView.Get()) {
        scroll->SetContentSize({0, _contentValue});
        scroll->SetContentLocalPosition();
    }
    float s = 0;
    for (const auto& held : _cells) {
        auto* cell = held.Get();
        if (!cell) continue;
        const float h = cell->GetSize().y;
        // Positions count from the middle of the content, with the first cell at the top. Heights
        // 2, 3 and 5 give a total of 10 and centres at 5 - 1 = 4, 5 - 3.5 = 1.5 and 5 - 7.5 =
        // -2.5.
        ArtCore::ArtViewExtend::SetLocalPosition(cell->GetTransform(),
                                                 {0, _contentValue / 2 - (s + h / 2), 0});
        cell->GetGameObject()->SetActive(true);
        s += h;
    }
    if (auto* scroll = scrollView.Get(); scroll && _currentCells) {
        const auto p = ArtCore::ArtViewExtend::LocalPosition(_currentCells->GetTransform());
        // The content is shifted by the cell's negated position: a cell at y = -2.5 asks for an
        // offset of 2.5. GetScrollAsg uses the same rule for its target.
        scroll->SetContentOffset({-p.x, -p.y}, false, 1, engine::tween::Ease::Linear);
    }
    if (maskGo) maskGo->GetTransform()->localScale = {176, _contentValue * 100, 1};
}

// Refreshes existing rows in place and neither adds nor removes cells, so the metas must keep the
// order and number they had in Init.
void DuzeVezuScrollView::UpdateData(const std::vector<DuzeVezuCellMeta>& cellMetas) {
    for (std::size_t i = 0; i < _cellViews.size(); ++i) {
        auto* row = _cellViews[i].Get();
        // _cellViews holds task rows only, while the metas have two entries ahead of them, hence
        // the shift: row 0 reads meta 2, row 1 meta 3. With five metas, row 3 would need meta 5
        // and is skipped.
        if (!row || i + 2 >= cellMetas.size()) continue;
        const auto& meta = cellMetas[i + 2];
        if (meta.CellType == DuzeVezuCellMeta::TaskCell) row->UpdateUi(meta);
    }
}

// Returns null when no row carries the index, which GetScrollAsg has to allow for.
DuzeVezuCellView* DuzeVezuScrollView::RowOf(std::int32_t index) const {
    for (const auto& row : _cellViews)
        if (row && row->showIndex == index) return row.Get();
    return nullptr;
}

// Builds the progress animation for a move forward and returns null if FirstUndoIndex did not grow
// or the mask's tween is missing. The parts are added in order: the old row's line, the mask's
// move, the new row's line. If the old row is not found, only the new row's line is added.
AnimationScript::Base::AnimationScriptGroup* DuzeVezuScrollView::GetScrollAsg(
    const DuzeVezuPopupData* oldData, const DuzeVezuPopupData* newData) {
    if (!oldData || !newData || oldData->FirstUndoIndex >= newData->FirstUndoIndex) return nullptr;
    const std::int32_t o = oldData->FirstUndoIndex;
    const std::int32_t n = newData->FirstUndoIndex;
    engine::Ref<DuzeVezuCellView> oldRow(RowOf(o));
    engine::Ref<DuzeVezuCellView> newRow(RowOf(n));
    if (!maskAni || !GetGameObject()) return nullptr;
    AnimationScriptGroupBuilder builder(GetGameObject());
    // The time grows with the distance: from index 3 to 5 it is twice SecondsPerRow. Scroll and
    // mask share it, so they travel together.
    const float seconds = static_cast<float>(n - o) * SecondsPerRow;
    engine::Ref<DuzeVezuScrollView> self(this);
    if (oldRow && newRow) {
        if (auto* before = oldRow->indexView ? oldRow->indexView->GetBeforeProgressAni() : nullptr) {
            // The scroll is no step of the group; it is started from the end of the line's step,
            // and the target is read then, not when the group is built.
            before->OnEnd = [self, newRow, seconds] {
                if (!self || !newRow || !self->scrollView) return;
                const auto p = ArtCore::ArtViewExtend::LocalPosition(newRow->GetTransform());
                self->scrollView->SetContentOffset({-p.x, -p.y}, true, seconds,
                                                   engine::tween::Ease::InOutCubic);
            };
            builder.AddAs(before);
        } else if (scrollView) {
            // Without the line's animation the scroll still starts with the move.
            const auto p = ArtCore::ArtViewExtend::LocalPosition(newRow->GetTransform());
            scrollView->SetContentOffset({-p.x, -p.y}, true, seconds, engine::tween::Ease::InOutCubic);
        }
        // The mask starts half the list's height less 2 below the old row and ends half the height
        // plus 2 below the new one. For a height of 40, rows at y = 10 and y = 4 give 10 - 18 = -8
        // and 4 - 22 = -18.
        const engine::Vector3 d{0, _contentValue * 0.5f - 2, 0};
        const auto from = Minus(ArtCore::ArtViewExtend::LocalPosition(oldRow->GetTransform()), d);
        const auto to =
            Minus(ArtCore::ArtViewExtend::LocalPosition(newRow->GetTransform()), {d.x, d.y + 4, d.z});
        maskAni->duration = seconds;
        maskAni->endValueV3 = to;
        auto* move = AnimationScript::Base::AnimationScriptCreator::ConvertDoTween(maskAni.Get());
        const bool reached = newData->NowTaskProgress >= newData->MaxTaskProgress;
        // The mask is placed and shown only when its step begins, so it stays out of sight during
        // the line's step.
        move->OnStart = [self, oldRow, newRow, from, o, n, reached] {
            if (!self || !oldRow || !self->maskGo) return;
            ArtCore::ArtViewExtend::SetLocalPosition(self->maskGo->GetTransform(), from);
            self->maskGo->SetActive(true);
            // Covers the rows from the old index up to, but not including, the new one: for 3 to
            // 5, rows 3 and 4. Row 5 joins only when its progress has reached the maximum.
            for (const auto& row : self->_cellViews)
                if (row && row->indexView && row->showIndex >= o && row->showIndex < n)
                    row->indexView->UpdateForAnimationStart();
            if (reached && newRow && newRow->indexView) newRow->indexView->UpdateForAnimationStart();
        };
        move->OnEnd = [self] {
            if (self && self->maskGo) self->maskGo->SetActive(false);
        };
        builder.AddAs(move);
    }
    if (newRow && newRow->indexView) builder.AddAs(newRow->indexView->GetAfterProgressAni());
    return builder.BuildComplete();
}

// Cells are released before the references to them are dropped. _currentCells must be cleared too,
// or the next Init would take it for a current row already found and skip its fallback.
void DuzeVezuScrollView::CleanCell() {
    for (auto& held : _cells)
        if (auto* cell = held.Get()) cell->Release();
    _cells.clear();
    _cellViews.clear();
    _currentCells = nullptr;
}

// Ties each component name to a function that fills its references from the view asset. The quoted
// names are keys into that asset, so they must match it letter for letter, spelling included.
void RegisterDuzeVezuScrollList() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    using namespace DuzeVezuTaskReward;
    ComponentRegistry::Register<DuzeVezuScrollView>(
        "DuzeVezuScrollView", [](engine::Component& c, const ComponentFields& f) {
            auto& list = static_cast<DuzeVezuScrollView&>(c);
            for (const ComponentFields& entry : f.Items("sampleCells"))
                if (auto asset = ArtCore::ArtViewTemplate::Parse(entry, "prefab"))
                    list.sampleCells.push_back({entry.Int("type"), asset});
            list.scrollView = f.RefAs<UI::UiScrollView>("scrollView");
            list.maskGo = engine::Ref<engine::GameObject>(f.RefObject("maskGo"));
            list.maskAni = f.RefAs<Infrastructure::Animation::DoTween::DoTweenAnimation>("maskAni");
        });
    ComponentRegistry::Register<DuzeVezuCellView>(
        "DuzeVezuCellView", [](engine::Component& c, const ComponentFields& f) {
            auto& cell = static_cast<DuzeVezuCellView&>(c);
            cell.freeTaskView = f.RefAs<DuzeVezuTaskRewardView>("freeTaskView");
            cell.iapTaskView = f.RefAs<DuzeVezuTaskRewardView>("iapTaskView");
            cell.indexView = f.RefAs<DuzeVezuCellIndexView>("indexView");
        });
    ComponentRegistry::Register<DuzeVezuCellIndexView>(
        "DuzeVezuCellIndexView", [](engine::Component& c, const ComponentFields& f) {
            auto& index = static_cast<DuzeVezuCellIndexView&>(c);
            index.indexTextGreen = f.RefAs<engine::ui::Text>("indexTextGreen");
            index.goldenLine = engine::Ref<engine::GameObject>(f.RefObject("goldenLine"));
            index.goldenLineOther = engine::Ref<engine::GameObject>(f.RefObject("goldenLineOther"));
            index.normalLine = engine::Ref<engine::GameObject>(f.RefObject("normalLine"));
            index.indexGreenStar = engine::Ref<engine::GameObject>(f.RefObject("indexGreenStar"));
            index.indexBlueGo = engine::Ref<engine::GameObject>(f.RefObject("indexBlueGo"));
            index.indexGreenGo = engine::Ref<engine::GameObject>(f.RefObject("indexGreenGo"));
            index.goldLineUpAni = f.RefAs<AnimationStep>("goldLineUpAni");
            index.goldLineDownAni = f.RefAs<AnimationStep>("goldLineDownAni");
        });
    ComponentRegistry::Register<DuzeVezuTaskRewardView>(
        "DuzeVezuTaskRewardView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<DuzeVezuTaskRewardView&>(c);
            view.taskRewardItemView = f.RefAs<DuzeVezuTaskRewardItemView>("taskRewardItemView");
            view.taskRewardLockView = f.RefAs<DuzeVezuTaskRewardLockView>("taskRewardLockView");
            view.taskRewardClaimView = f.RefAs<DuzeVezuTaskRewardClaimView>("taskRewardClaimView");
            view.boxButton = f.RefAs<UI::CellButton>("boxButton");
            view.buttonText = f.RefAs<engine::ui::Text>("buttonText");
            view.textBubbleDisPlayer = f.RefAs<ArtCore::ArtTextBubbleDisPlayer>("textBubbleDisPlayer");
            view.assetBubbleDisPlayer = f.RefAs<ArtCore::ArtAssetBubbleDisPlayer>("assetBubbleDisPlayer");
            view.rewardTipsDisPlayer = f.RefAs<ArtCore::ArtAssetRewardTipsDisPlayer>("rewardTipsDisPlayer");
        });
    ComponentRegistry::Register<DuzeVezuTaskRewardItemView>(
        "DuzeVezuTaskRewardItemView", [](engine::Component& c, const ComponentFields& f) {
            static_cast<DuzeVezuTaskRewardItemView&>(c).artCurrencyView =
                f.RefAs<ArtCurrency::View::ArtCurrencyView>("artCurrencyView");
        });
    ComponentRegistry::Register<DuzeVezuTaskRewardLockView>(
        "DuzeVezuTaskRewardLockView", [](engine::Component& c, const ComponentFields& f) {
            auto& lock = static_cast<DuzeVezuTaskRewardLockView&>(c);
            lock.lockObject = engine::Ref<engine::GameObject>(f.RefObject("lockObject"));
            lock.lockDeathAni = f.RefAs<AnimationStep>("lockDeathAni");
        });
    ComponentRegistry::Register<DuzeVezuTaskRewardClaimView>(
        "DuzeVezuTaskRewardClaimView", [](engine::Component& c, const ComponentFields& f) {
            auto& claim = static_cast<DuzeVezuTaskRewardClaimView&>(c);
            claim.claimButton = engine::Ref<engine::GameObject>(f.RefObject("claimButton"));
            claim.claimedIcon = engine::Ref<engine::GameObject>(f.RefObject("claimedIcon"));
            claim.buttonBrithAni = f.RefAs<AnimationStep>("buttonBrithAni");
            claim.buttonDeathAni = f.RefAs<AnimationStep>("buttonDeathAni");
            claim.iconBrithAni = f.RefAs<AnimationStep>("iconBrithAni");
        });
}

}  // namespace DuzeVezuScrollList

}  // namespace Corvane::Activity::Systems::DuzeVezu
