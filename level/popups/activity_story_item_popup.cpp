/*
 * Picks at most one new story item to present, opens its popup and remembers that it was shown.
 * The story side supplies a provider function, and ShowNewItemPopup walks its events against the
 * tips table and the current level, then returns a step for the caller to run. That step sets the
 * shared currency id, opens the popup with the table row as its parameter and writes the
 * preference mark.
 */
#include "level/popups/activity_story_item_popup.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "core/platform/qx_preferences.h"
#include "engine/exception_text.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "level/popups/popup_texts.h"
#include "level/popups/popup_wiring.h"
#include "level/session/level_manager.h"
#include "state/config/client_config.h"

namespace Corvane::GamePlayer::Popup {

namespace {

using Row = Config::ConfigClientLevelTipsRawMeta;
using QxFramework::QxPreferences;

// Held as a function, not a list, so each query sees the events running at that moment. The local
// static is built on first use, whatever the order of start-up.
ActivityStoryItemPopup::ValidActivityInfos& Infos() {
    static ActivityStoryItemPopup::ValidActivityInfos infos;
    return infos;
}

std::optional<Row> RowOf(std::int32_t tipsId) {
    const auto rows = Config::ClientConfig::GetRawMetas<Row>();
    if (!rows) return std::nullopt;
    for (const auto& row : *rows)
        if (row && row->TipsId == tipsId) return *row;
    return std::nullopt;
}

void SetText(const engine::Ref<engine::ui::Text>& label, std::int32_t id) {
    if (label) label->SetText(id ? Text(id, "") : std::string());
}

}  // namespace

void ActivityStoryItemPopup::SetValidActivityInfos(ValidActivityInfos infos) {
    Infos() = std::move(infos);
}

std::vector<ActivityStoryInfo> ActivityStoryItemPopup::GetValidActivityInfos() {
    return Infos() ? Infos()() : std::vector<ActivityStoryInfo>{};
}

bool ActivityStoryItemPopup::HasOpened(std::int32_t itemKey) {
    return QxPreferences::HasKey(Key(itemKey)) && QxPreferences::GetInt(Key(itemKey)) == 1;
}

void ActivityStoryItemPopup::NewItemPopupFinish(std::int32_t itemKey) {
    QxPreferences::SetInt(Key(itemKey), 1);
}

// The choice is made here, not when the step runs. At level 20, an unseen item due at level 30 is
// passed over and the next one, due at 15, is taken. The passed one gets no mark, so a later call
// can still pick it.
ActivityStoryItemPopup::FlowAction ActivityStoryItemPopup::ShowNewItemPopup() {
    const std::int32_t level = Home::Level::LevelManager::Instance().GetCurrentLevelIndex();
    std::optional<Row> taken;
    for (const auto& info : GetValidActivityInfos()) {
        if (HasOpened(info.CurrencyType)) continue;
        auto row = RowOf(info.CurrencyType);
        if (row && row->LevelIndex <= level) {
            taken = std::move(row);
            break;
        }
    }
    if (!taken) {
        return [](Complete complete) {
            if (complete) complete();
        };
    }
    return [row = *taken](Complete complete) {
        // Set before the popup opens, because WillAppear prints this id as the icon text.
        _currencyId = row.TipsId;
        OpenOrClose<ActivityStoryItemPopup>(std::make_shared<Row>(row), complete);
        NewItemPopupFinish(row.TipsId);
    };
}

void ActivityStoryItemPopup::WillAppear() {
    PopupBaseV2::WillAppear();
    if (!Param()) return;
    SetText(tips, Param()->TextId);
    SetText(newItemText, Param()->SubtitleId);
    if (currencyIcon) currencyIcon->SetText(std::to_string(_currencyId));
}

void ActivityStoryItemPopup::DidAppear() {
    PopupBaseV2::DidAppear();
    AppearAnimationCompleted();
}

// Ignored until DidAppear has set `_isClick`, and after the first accepted call, so the popup is
// popped once at most.
void ActivityStoryItemPopup::Close() {
    if (!_isClick || _closing) return;
    _closing = true;
    Popup();
}

}  // namespace Corvane::GamePlayer::Popup
