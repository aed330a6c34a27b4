#pragma once
// The pre-level booster popup and its parts: the two booster views (the magic hat and the super
// magnet, each possibly running as its timed unlimited variant) with their status faces, and,
// in the win-streak form, the streak's progress and its next reward. Play or try again records
// the choice; close leaves it. Never reused. Main thread only.
//
//   RegisterPreGamePopups();   // with the level popups' components: replaces the stand-in
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/event_bus/event_trigger.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"
#include "level/pregame/pre_game_popup_helper.h"
#include "level/pregame/pre_game_prop_meta.h"
#include "level/pregame/pre_game_timer.h"
#include "state/rules/reward2.h"
#include "state/store/asset_enum.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Corvane::Home::PreGame::Ui {

class PreGamePropStatus : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> bgSelected;
    engine::Ref<engine::GameObject> bgUnselected;
    engine::Ref<engine::GameObject> statusUnLimit;
    engine::Ref<engine::GameObject> statusSelected;
    engine::Ref<engine::GameObject> statusAdd;
    engine::Ref<engine::ui::Text> textNumber;

    void Refresh(bool unlimited, bool selected, std::int32_t count);
};

class PreGameProp : public engine::Behaviour {
public:
    using AssetEnum = ServerData::Actions::AssetEnum;
    static constexpr const char* IapBuySuccessEvent = "IapBuySuccess";

    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::GameObject> countDownBg;
    engine::Ref<engine::ui::Text> countDownText;
    engine::Ref<PreGamePropStatus> status;

    void Init(Data::PreGamePropMeta* meta);
    void OnClick();
    void OnTimerTick(double remainSeconds);
    void Release();

    bool IsSelectedView() const { return _selected; }
    bool IsUnlimitedView() const { return _unlimited; }
    const Data::PreGameTimer* Timer() const { return _timer.get(); }

protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override { Release(); }

private:
    void PushSelection();
    void Refresh();
    void ToCounted();
    void OnIapBuySuccess(Basic::EventBus::EventParam* param);

    Data::PreGamePropMeta* _meta = nullptr;
    std::unique_ptr<Data::PreGameTimer> _timer;
    bool _selected = false;
    bool _unlimited = false;
    bool _listening = false;
};

class PreGameSelector : public engine::Behaviour {
public:
    std::vector<engine::Ref<PreGameProp>> preGameProps;

    void Init();
    void Release();
};

class PreGameWinningRewardView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> countText;

    // The tile art's sprite of a reward item.
    static std::string IconName(std::int32_t assetId);
    void Init(std::int32_t assetId, std::int32_t count);
    void UpdateUiNoNum();
};

class PreGameWinningStreakView : public engine::Behaviour {
public:
    static constexpr std::int32_t TitleOnTextId = 100126;
    static constexpr const char* TitleOnText = "Win in a row";
    static constexpr std::int32_t TitleOffTextId = 100116;
    static constexpr const char* TitleOffText = "Voradev Averiz";

    engine::Ref<engine::GameObject> noReward;
    engine::Ref<engine::GameObject> oneReward;
    engine::Ref<engine::GameObject> twoReward;
    engine::Ref<engine::GameObject> oneRewardClose;
    engine::Ref<engine::GameObject> twoRewardClose;
    engine::Ref<PreGameWinningRewardView> oneReward0;
    engine::Ref<PreGameWinningRewardView> twoReward0;
    engine::Ref<PreGameWinningRewardView> twoReward1;
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::ui::RectTransform> progressLine;
    engine::Ref<engine::ui::RectTransform> progressBg;

    void Init();
    void UpdateRewardClose();

private:
    std::optional<ServerData::Model::Reward2> _reward;
};

class PreGamePopup : public Home::Popup::PopupBaseV2<PreGamePopupParam> {
public:
    static constexpr std::int32_t TitleTextId = 103014;
    static constexpr const char* TitleText = "Level {0}";

    engine::Ref<engine::GameObject> tryAgain;
    engine::Ref<engine::GameObject> play;
    engine::Ref<engine::ui::Text> title;
    engine::Ref<PreGameSelector> selector;

    bool CanBeReusable() override { return false; }

    void OnPlayPressed();
    void OnClosePressed();

protected:
    void WillAppear() override;

private:
    void Close(bool withCloseButton);

    bool _closing = false;
};

class PreGamePopupWinningStreak : public PreGamePopup {
public:
    engine::Ref<PreGameWinningStreakView> winningStreakView;

protected:
    void WillAppear() override;
};

// Opens the popups through the popup stack; one that cannot open is logged and closes as a
// close, so the level ends without a new try.
class PreGamePopupOpener final : public IPreGamePopup {
public:
    void Open(const std::string& popupName, PreGamePopupParam param, OnClose onClose) override;
};

// The view components of the popups and the opener in place of the stand-in.
void RegisterPreGamePopups();

}  // namespace Corvane::Home::PreGame::Ui
