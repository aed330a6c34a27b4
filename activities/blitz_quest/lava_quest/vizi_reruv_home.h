#pragma once
// The home side of the lava race: which screen opens when, with which data, and what it tells the
// race once shown. ViziReruvHomeLogicScript ("Packages/zur.activity.lava.quest/Assets/Zur/Home.prefab")
// is opened by the entrance icon's tap or by the home popup flow; the flows it starts run on the
// boot's queue after its object is gone. ViziReruvArtHelper opens the four screens of
// "art.lava.quest", writes their keys and waits for their buttons. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "activities/blitz_quest/lava_quest/vizi_reruv_system.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/app/open/zur_logic_script.h"

namespace ActivityViziReruv {

inline constexpr const char* HomeLogicAddress = "Packages/zur.activity.lava.quest/Assets/Zur/Home.prefab";

using Callback = std::function<void()>;

// The open data of the home logic script: a tap on the icon, or the popup flow with its finish.
struct ViziReruvHomeOpenData {
    bool IsUserClick = false;
    Callback FinishCb;
};

class ViziReruvTileHelper {
public:
    // The registered system of activity 13 as IViziReruv; null while none runs.
    static std::shared_ptr<IViziReruv> GetViziReruv();
};

class ViziReruvArtHelper {
public:
    static constexpr const char* DefaultUiType = "Default";

    // The config's ui type, or "Default" when it is empty or no plain name (letters, digits,
    // "_" and "-": it goes into asset paths), the latter logged.
    static std::string GetActivityUiType();
    static bool ResLocation();

    static engine::Routine OpenSignUp(Callback onShown, Callback startCb, Callback finishCb,
                                      Callback onClickClose);
    static engine::Routine OpenFinish(Callback onShown, Callback finishCb, Callback onClickClose);
    static engine::Routine OpenSignUpOrFinish(std::string desc, std::string btnText, std::int32_t countdown,
                                              bool enableLabel, std::string labelText, Callback onShown,
                                              Callback startCb, Callback finishCb, Callback onClickClose);
    static engine::Routine OpenStart(Callback onShown, Callback finishCb);
    static engine::Routine OpenActivity(Callback onShown, Callback finishCb, Callback onClickClose);
    static engine::Routine OpenReward(Callback onShown, Callback finishCb);
    // Runs `routine` on the boot's queue.
    static void Post(engine::Routine routine);
};

class IViziReruvHomeLogicScript : public virtual Zur::IZurLogicScript<> {};

class ViziReruvHomeLogicScript final : public engine::Behaviour, public IViziReruvHomeLogicScript {
public:
    static constexpr const char* ComponentName = "ViziReruvHomeLogicScript";
    static constexpr std::int32_t PageJoinTask = 0;
    static constexpr std::int32_t PageInTask = 1;
    static constexpr std::int32_t PageTaskResult = 2;
    // The coins shown and granted when no race data can be read.
    static constexpr std::int32_t FallbackCoins = 100;

    // The home config's view; not read.
    std::string View;

    // `data`: a ViziReruvHomeOpenData, or true for a tap on the icon.
    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;

    static void OnClickIcon();
    static void OnFlow(Callback finishCb);
    static void ShowSignUpFlow(Callback finishCb, bool isUserClick);
    static void ShowRacingPopup(Callback finishCb, bool isUserClick) {
        ShowDetailPopup(std::move(finishCb), isUserClick);
    }
    static void ShowSettlingPopup(Callback finishCb, bool isUserClick);
    static void ShowDetailPopup(Callback finishCb, bool isUserClick);
    static void ShowTimeoutPopup(Callback finishCb, bool isUserClick);
    static void ShowClaimRewardFlow(Callback finishCb, bool isUserClick);
    static void ShowSignUpPopup(Callback finishCb, bool isUserClick);
    static void ShowSignUpSuccessPopup(Callback finishCb);
    static void ShowRewardPopup(Callback finishCb);
    // Grants the race's coin share and makes the reward seen in one turn, saved together; false
    // (nothing granted) without a won race's data.
    static bool ClaimReward();
    static void TriggerPopupShownEvent(const std::string& popupName);

private:
    ViziReruvHomeOpenData data_;
};

// The home script's component and the views' classes. Once.
void RegisterViziReruvHome();

}  // namespace ActivityViziReruv
