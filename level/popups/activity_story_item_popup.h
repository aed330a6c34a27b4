#pragma once
// The new-item popup: once the player reaches the level that introduces the collectible item of
// a running story event, it presents the item, once per item for ever (a preference). At most
// one per start flow. The running story events are told by the story subsystem through
// SetValidActivityInfos; without it there are none. Never reused. Main thread only.
//
//   auto step = ActivityStoryItemPopup::ShowNewItemPopup();   // a start-flow step
//   step(complete);
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "home/popup_stack/popup/popup_base.h"
#include "state/config/client_tables.h"

namespace engine::ui {
class Text;
}

namespace Corvane::GamePlayer::Popup {

// One running story event, as the new-item popup reads it.
struct ActivityStoryInfo {
    std::int32_t CurrencyType = 0;
    std::int32_t EndTimeStamp = 0;  // the seconds the event has left
};

class ActivityStoryItemPopup : public Home::Popup::PopupBaseV2<Config::ConfigClientLevelTipsRawMeta> {
public:
    using Complete = std::function<void()>;
    using FlowAction = std::function<void(Complete complete)>;
    using ValidActivityInfos = std::function<std::vector<ActivityStoryInfo>()>;

    static constexpr const char* KeyPrefix = "NewItemPopup";

    engine::Ref<engine::ui::Text> newItemText;
    engine::Ref<engine::ui::Text> tips;
    // The item's currency, shown by its id until the currency views exist.
    engine::Ref<engine::ui::Text> currencyIcon;

    // The running story events, in the story service's order; null: none.
    static void SetValidActivityInfos(ValidActivityInfos infos);
    static std::vector<ActivityStoryInfo> GetValidActivityInfos();

    // The step that shows the first new item due at the current level, or completes at once.
    static FlowAction ShowNewItemPopup();
    static bool HasOpened(std::int32_t itemKey);
    static void NewItemPopupFinish(std::int32_t itemKey);
    static std::int32_t CurrencyId() { return _currencyId; }

    bool CanBeReusable() override { return false; }

    void Close();
    void AppearAnimationCompleted() { _isClick = true; }

protected:
    void WillAppear() override;
    void DidAppear() override;

private:
    static std::string Key(std::int32_t itemKey) { return KeyPrefix + std::to_string(itemKey); }

    static inline std::int32_t _currencyId = 0;
    bool _isClick = false;
    bool _closing = false;
};

}  // namespace Corvane::GamePlayer::Popup
