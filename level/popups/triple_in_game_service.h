#pragma once
// The finish road of levels that feature modules run themselves: the host's
// ShowLevelFinishPopupTriple lands here. With "coreplay_star_switch" on, the Collect Star
// event's pass screen shows the module's collected items plus the level's coins; off, the
// ordinary pass popup of the level session opens and the items are dropped. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "level/session/level_end_popups.h"

namespace Corvane::TriplePlugin {

using CollectItems = std::vector<std::map<std::string, std::string>>;
using Callback = std::function<void()>;

class TripleInGameService {
public:
    static constexpr const char* CoreplayStarSwitchKey = "coreplay_star_switch";

    TripleInGameService() = delete;

    // `collectCoin` is 0 from the host.
    static void ShowFinishPop(std::int32_t collectCoin, CollectItems collectItems, Callback continueCallback,
                              Callback exitCallback);
    static void OnLevelFinish();
    static void ShowTripleFinishPop(std::int32_t collectCoin, CollectItems collectItems,
                                    Callback continueCallback, Callback exitCallback);
    static void ShowTileFinishPop(std::int32_t collectCoin, Callback continueCallback, Callback exitCallback);
};

class TripleLevelPassPopupHelp {
public:
    // The Collect Star event's pass screen: shows the items and the parameter, then `onClose`.
    using StarCollectOpen =
        std::function<void(const CollectItems& items, std::shared_ptr<Home::Level::PopupLevelPassParam> param,
                           Callback onClose)>;

    // The duel event's result screen: the result points still to collect, and its opening,
    // which calls back when it closes.
    struct DuelResult {
        std::function<std::int32_t()> CollectNum;
        std::function<void(Callback closed)> Open;
    };

    TripleLevelPassPopupHelp() = delete;

    static void Popup(std::shared_ptr<Home::Level::PopupLevelPassParam> param, CollectItems collectItems,
                      Callback onClose);
    static void ToLevelPassPopup(std::shared_ptr<Home::Level::PopupLevelPassParam> param,
                                 CollectItems collectItems, Callback onClose);
    static void ResetLevelFailed();
    // The coin item the pass screen shows for the level's coins.
    static std::map<std::string, std::string> CoinItem(std::int32_t coin);

    // Set by the Collect Star event (the star chests' settlement) at launch; while it is empty
    // the ordinary pass popup shows instead, without the items.
    static StarCollectOpen& StarCollectScreen();
    // Set by the duel event; while it is empty no duel result comes before the pass screen.
    static DuelResult& DuelResultScreen();
};

}  // namespace Corvane::TriplePlugin
