/*
 * Decides whether a hard or super hard level gets its star notice, and runs that notice. The start
 * flow calls TryShow, which either runs the completion callback at once or records the showing,
 * fills in the level type and star count and opens the popup. WillAppear then picks texts, star
 * view and content for that type and starts the appear animation. Taps are ignored until the
 * animation's end sets _isClick, after which Close can act once.
 */
#include "level/popups/level_star_popup.h"

#include <exception>
#include <memory>
#include <utility>

#include "core/pattern/type_name.h"
#include "core/platform/qx_preferences.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "level/popups/popup_texts.h"
#include "level/popups/popup_wiring.h"
#include "level/progress/level_info.h"
#include "level/session/level_end_popups.h"
#include "level/session/level_manager.h"
#include "play/view/play_start_flow.h"
#include "state/config/client_config.h"
#include "ui_kit/animation/animation_script_group.h"

namespace Corvane::GamePlayer {

namespace {

using Popup::Text;
using QxFramework::QxPreferences;

// These must equal the integer values of the level manager's level type, since CurrentLevelType
// casts that enum and the results are compared with them.
constexpr std::int32_t Hard = 1;
constexpr std::int32_t SuperHard = 2;

// Accepts null and skips the call when the object is already in the wanted state.
void SetActive(engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

void SetText(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// Anything that is not Hard gets the super hard key, so rule out other types first, as CanShow
// does through CanNotShow.
const char* ShownKey(std::int32_t levelType) {
    return levelType == Hard ? LevelStarPopupController::KeyHardLevelStarPopupShown
                             : LevelStarPopupController::KeySuperHardLevelStarPopupShown;
}

std::int32_t CurrentLevelType() {
    auto& levels = Home::Level::LevelManager::Instance();
    return static_cast<std::int32_t>(levels.GetLevelTypeByIndex(levels.GetCurrentLevelIndexFromZero()));
}

}  // namespace

// Both faces get the text, but only the one matching the type is shown; any other type hides both.
void LeveStarPopupStar::Show(std::int32_t levelType) {
    SetActive(GetGameObject(), true);
    SetText(hardTitle, Text(LevelStarPopup::MoreStarsId, LevelStarPopup::MoreStars));
    SetText(superHardTitle, Text(LevelStarPopup::MoreStarsId, LevelStarPopup::MoreStars));
    SetActive(hardGo.Get(), levelType == Hard);
    SetActive(superHardGo.Get(), levelType == SuperHard);
}

void LevelStarPopup::WillAppear() {
    PopupBaseV2::WillAppear();
    // Without a parameter the popup falls back to the hard look and 0 stars, which selects the
    // five star view below.
    const std::int32_t type = Param() ? Param()->LevelType : Hard;
    const std::int32_t stars = Param() ? Param()->LevelStar : 0;
    SetText(title, type == SuperHard ? Text(SuperHardTitleId, SuperHardTitle) : Text(HardTitleId, HardTitle));
    SetText(unlocked, Text(UnlockedId, Unlocked));
    // All three views are hidden first so that only the chosen one is left. A count of 3 shows
    // threeStar, while 1 or 4 falls through to fiveStar.
    for (auto* star : {twoStar.Get(), threeStar.Get(), fiveStar.Get()})
        if (star) SetActive(star->GetGameObject(), false);
    LeveStarPopupStar* shown = stars == 2 ? twoStar.Get() : stars == 3 ? threeStar.Get() : fiveStar.Get();
    if (shown) shown->Show(type);
    SetActive(hardContentTextGo.Get(), type == Hard);
    SetActive(superHardContentTextGo.Get(), type == SuperHard);
    SetText(hardContentText, Text(ContentId, Content));
    SetText(superHardContentText, Text(ContentId, Content));
    SetText(tapToContinue, Text(TapToContinueId, TapToContinue));
    // With no animation there is no end event to set _isClick, so taps are enabled here; otherwise
    // Close would keep returning early.
    if (!appearAnimationHard) {
        AppearAnimationCompleted();
        return;
    }
    engine::Ref<LevelStarPopup> self = this;
    // Set before Play so that the end cannot be missed. The reference is checked because the popup
    // may be gone by then.
    appearAnimationHard->OnEnd = [self] {
        if (self) self->AppearAnimationCompleted();
    };
    StartRoutine(appearAnimationHard->Play());
}

void LevelStarPopup::Close() {
    if (!_isClick) return;
    // Cleared before popping, so a second tap does not pop again.
    _isClick = false;
    Popup();
}

std::int32_t LevelStarPopupController::LevelStarOpportunity() {
    return Config::ClientConfig::GameIntValue(LevelStarOpportunityKey, 0);
}

// 0 turns the notice off for every type, and is also the default when the config has no value.
bool LevelStarPopupController::CanNotShow(std::int32_t levelType) {
    return LevelStarOpportunity() == 0 || (levelType != Hard && levelType != SuperHard);
}

// A retry after a failed level shows nothing. Settings 2 and 3 allow one showing per level type,
// tracked by a stored key; any other nonzero setting, such as 1, shows it each time.
bool LevelStarPopupController::CanShow() {
    if (Home::Level::ILevelEndPopups::LevelFailedPopupIsClickedTryAgain() ||
        Home::Level::ILevelEndPopups::FailPopupByProtagonistIsClickedTryAgain())
        return false;
    const std::int32_t type = CurrentLevelType();
    if (CanNotShow(type)) return false;
    const std::int32_t opportunity = LevelStarOpportunity();
    if ((opportunity == 2 || opportunity == 3) && QxPreferences::HasKey(ShownKey(type))) return false;
    return true;
}

// The callback must run on the refusal path too, or the start flow would wait for a notice that
// never opens.
void LevelStarPopupController::TryShow(std::function<void()> closeAction) {
    if (!CanShow()) {
        if (closeAction) closeAction();
        return;
    }
    const std::int32_t type = CurrentLevelType();
    const std::int32_t opportunity = LevelStarOpportunity();
    // Stored before opening, so with setting 2 the first hard level writes the hard key and later
    // hard levels are refused, while super hard still has its own showing.
    if ((opportunity == 2 || opportunity == 3) && !QxPreferences::HasKey(ShownKey(type)))
        QxPreferences::SetInt(ShownKey(type), 1);
    auto param = std::make_shared<LevelStarPopupParam>();
    param->LevelType = type;
    param->LevelStar =
        Home::Level::LevelInfo::GetLevelStarByLevelType(static_cast<Home::Level::LevelType>(type));
    Popup::OpenOrClose<LevelStarPopup>(param, closeAction);
}

void InstallLevelStarStartFlow() {
    auto& flow = View::PlayStartFlow::Current();
    flow.levelStar = [](View::PlayStartFlow::Complete complete) {
        LevelStarPopupController::TryShow(std::move(complete));
    };
    flow.canShowLevelStar = [] { return LevelStarPopupController::CanShow(); };
}

}  // namespace Corvane::GamePlayer
