#pragma once
// The pass as a popup of the popup manager: its title, countdown, state text, the keys of the
// current task on a bar, and the button that buys the premium pass. It replays what changed since
// the player last saw it: the bar fills task after task (the index text moving on at each full
// bar), the track carries the current row's line down to the new row, the rows take their present
// states (premium locks open, rewards turn claimable), then the present is saved; closing during
// the replay counts it as seen.
//
//   auto param = std::make_shared<DuzeVezuPopupParam>();
//   PopupManager::Instance().Push<DuzeVezuPopup>(param);
//
// No entrance of the game pushes it (the icon opens the view package's main screen); it opens by
// its type. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "activities/entrance/activity_timer_view.h"
#include "activities/streaks/duze_vezu/duze_vezu_popup_data.h"
#include "activities/streaks/duze_vezu/duze_vezu_scroll_list.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/popup_stack/popup/popup_base.h"

namespace engine::ui {
class Text;
class RectTransform;
}  // namespace engine::ui

namespace Corvane::Activity::Systems::DuzeVezu::Popup {

struct DuzeVezuPopupParam {
    std::string Rule;
};

// The bar of the current task's keys: a fill of up to 3.9 by 0.64 and "now/max".
class DuzeVezuPopupProgressBar : public engine::Behaviour {
public:
    static constexpr float ProcessBgMaxWidth = 3.9f;
    static constexpr float ProcessBgMaxHeight = 0.64f;

    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::ui::RectTransform> fill;
    engine::Ref<engine::ui::Text> indexText;
    // Seconds of a fill from empty to full.
    float duration = 0.5f;

    void SetProgressText(const DuzeVezuPopupData& data);
    void Show(float now, std::int32_t max);
    // The fills one after another; the index text takes a full fill's next index.
    engine::Routine Play(std::vector<ProgressStep> steps);
};

class DuzeVezuPopup : public Home::Popup::PopupBaseV2<DuzeVezuPopupParam> {
public:
    static constexpr const char* UiSource = "duze_vezu_popup";
    static constexpr const char* IapMedia = "duze_vezu_popup";

    engine::Ref<DuzeVezuPopupProgressBar> progressBar;
    engine::Ref<DuzeVezuScrollList::DuzeVezuScrollView> listView;
    engine::Ref<Entrance::Ui::ActivityTimerView> timerView;
    engine::Ref<engine::ui::Text> stateText, titleText, payButtonText, badgeText;
    engine::Ref<engine::GameObject> payButton, activatedBadge, mask;
    // The track's area takes the screen's height less the parts above and below it (the mask
    // collider), never more than the view asset gives it.
    engine::Ref<engine::ui::RectTransform> maskColliderSprite, scrollAreaSprite;

    void CloseButtonPressed();
    void ActiveButtonPressed();
    void RefreshViewWhenIapSuccess();
    bool Replaying() const { return !_asgFinished; }
    const DuzeVezuPopupData& NewData() const { return _newData; }

protected:
    void OnInit() override;
    void WillAppear() override;
    void WillDisappear() override;
    bool CanBeAutoDeactive() override { return false; }

private:
    void Leave();
    void FitScrollArea();
    void Appear();
    void ReadHistoryData();
    void InitViews(const DuzeVezuPopupData& data);
    void UpdateViews();
    void UpdateForTimer();
    void DrawState();
    engine::Routine Replay(std::vector<ProgressStep> steps,
                           engine::Ref<AnimationScript::Base::AnimationScriptGroup> scroll);
    void StopReplay();

    std::optional<DuzeVezuPopupData> _oldData;
    DuzeVezuPopupData _newData;
    bool _asgFinished = true;
    engine::RoutineHandle _asg;
    engine::Ref<AnimationScript::Base::AnimationScriptGroup> _scrollAsg;
};

// The popup's components, for its view asset. Once, at start-up.
void RegisterDuzeVezuPopup();

}  // namespace Corvane::Activity::Systems::DuzeVezu::Popup
