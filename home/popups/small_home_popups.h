#pragma once
// The small popups of the home screen: the storage-full warning, the next-level star popup and
// the team settings popup (whose content is all in its view asset). Main thread only.
//
//   PopupManager::Instance().Push<DiskFullPopup>(std::make_shared<DiskFullPopupParam>(120), done);
//   NextLevelPopup::ShowNextLevelPopup(done, abort, NextLevelPopupType::HomeStarBarClick, {},
//                                      PreGamePopupSource::home);
#include <cstdint>
#include <functional>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/popup_base.h"

namespace engine::ui {
class Text;
}

namespace Corvane::Home::Popup {

class DiskFullPopupParam : public PopupNoneParam {
public:
    DiskFullPopupParam() = default;
    explicit DiskFullPopupParam(std::int32_t nowDiskMb) : NowDiskMb(nowDiskMb) {}
    std::int32_t NowDiskMb = 0;  // free storage in MB
};

class DiskFullPopup : public PopupBaseV2<DiskFullPopupParam> {
public:
    static constexpr std::int32_t TitleId = 106000;
    static constexpr const char* Title = "Not Enough Space";
    static constexpr std::int32_t DescId = 106001;
    static constexpr const char* Desc =
        "The game cannot be played because your phone storage is full. Free up some space and retry.";
    static constexpr std::int32_t ButtonId = 106002;
    static constexpr const char* Button = "Go to Settings";

    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> descText;
    engine::Ref<engine::ui::Text> buttonText;

    bool CanBeReusable() override { return false; }
    void ClosePopup();
    // The device's settings screen; the popup stays open.
    void GoToSetting();

    // How the settings screen is opened (the home view installs the disk plugin's); empty: nothing.
    static void SetSettingsOpener(std::function<void()> opener);

protected:
    void OnInit() override;
};

enum class NextLevelPopupType : std::int32_t {
    FinishOneStory = 0,
    HomeStarBarClick = 1,
    MainStoryTopStarClick = 2
};

class NextLevelPopupParam : public PopupNoneParam {
public:
    PreGamePopupSource Source = PreGamePopupSource::none;
    NextLevelPopupType Type = NextLevelPopupType::FinishOneStory;
    bool GotoGameScene = false;  // set by the popup
    std::function<void()> ClickContinue;
};

class NextLevelPopup : public PopupBaseV2<NextLevelPopupParam> {
public:
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> content;
    engine::Ref<engine::ui::Text> button;

    // `abortOther` when the player went on through the button, else `finishedAction`.
    static void ShowNextLevelPopup(std::function<void()> finishedAction, std::function<void()> abortOther,
                                   NextLevelPopupType type, std::function<void()> clickContinue,
                                   PreGamePopupSource source);

    bool CanBeReusable() override { return false; }
    void OnCloseButtonClicked();
    void OnGotoGameButtonClicked();

protected:
    void OnInit() override;

private:
    bool _closing = false;
};

class HomeTeamSettingsPopup : public PopupBaseV2<PopupNoneParam> {
public:
    bool CanBeReusable() override { return false; }
    void OnCloseButtonClicked() { Popup(); }
};

// Relays the animation events "Animation1Finished" to "Animation3Finished" of the animator on
// its object to the three callbacks; an unset callback is skipped.
class SmallTownFinishedPopupAnimationCallback : public engine::Behaviour {
public:
    void Init(std::function<void()> finished1, std::function<void()> finished2,
              std::function<void()> finished3);
    void Animation1Finished() { Call(_finished1); }
    void Animation2Finished() { Call(_finished2); }
    void Animation3Finished() { Call(_finished3); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void Call(const std::function<void()>& callback) {
        if (callback) callback();
    }

    std::function<void()> _finished1;
    std::function<void()> _finished2;
    std::function<void()> _finished3;
};

}  // namespace Corvane::Home::Popup
