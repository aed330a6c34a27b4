/*
 * Decides whether the current level has a tip still to be shown, shows it and closes it on a tap.
 * Push looks up the level's row and either runs the close action at once or opens the popup with
 * the row and, for a booster, its button's anchor. WillAppear fills the labels and marks the tip
 * as shown, DidAppear lets taps through, and Close either ends the popup or leaves that to the end
 * of the flight.
 */
#include "level/popups/guide_popup.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "core/platform/qx_preferences.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "level/popups/popup_texts.h"
#include "level/popups/popup_wiring.h"
#include "level/session/level_manager.h"
#include "play/guides/collect_by_guide_popup.h"
#include "state/config/client_config.h"

namespace Corvane::GamePlayer::Popup {

namespace {

using ArtConst::ArtAnchorType;

// Id 0 means no text: the label is emptied rather than left with what it held before.
void SetText(const engine::Ref<engine::ui::Text>& label, std::int32_t id) {
    if (label) label->SetText(id ? Text(id, "") : std::string());
}

}  // namespace

std::vector<std::int32_t>& GuidePopup::HasShowLevelIds() {
    static std::vector<std::int32_t> levels;
    return levels;
}

const std::map<std::int32_t, ArtAnchorType>& GuidePopup::PropId2AnchorType() {
    static const std::map<std::int32_t, ArtAnchorType> anchors = {
        {1, ArtAnchorType::GameBottomPropBroom},
        {2, ArtAnchorType::GameBottomPropMagent},
        {3, ArtAnchorType::GameBottomPropGlove},
        {4, ArtAnchorType::GameBottomPropBag},
    };
    return anchors;
}

std::string GuidePopup::ShownKey(std::int32_t tipsId) {
    // Tips id 3 gives LevelTipsShown3. The keys live in the player's preferences, so a changed
    // prefix would make tips already seen show again.
    return "LevelTipsShown" + std::to_string(tipsId);
}

bool GuidePopup::HasShown(std::int32_t tipsId) {
    using QxFramework::QxPreferences;
    return QxPreferences::HasKey(ShownKey(tipsId)) && QxPreferences::GetInt(ShownKey(tipsId)) == 1;
}

std::optional<Config::ConfigClientLevelTipsRawMeta> GuidePopup::GetLevelTipsRawMeta(std::int32_t levelIndex) {
    const auto rows = Config::ClientConfig::GetRawMetas<Config::ConfigClientLevelTipsRawMeta>();
    if (!rows) return std::nullopt;
    for (const auto& row : *rows)
        if (row && row->LevelIndex == levelIndex) return *row;
    return std::nullopt;
}

void GuidePopup::Push(std::function<void()> closeAction) {
    const std::int32_t level = Home::Level::LevelManager::Instance().GetCurrentLevelIndex();
    const auto row = GetLevelTipsRawMeta(level);
    // The run's list goes by level, the preferences by tips id: if levels 5 and 9 share tips id 2,
    // the tip shown at 5 is skipped at 9.
    const auto& shown = HasShowLevelIds();
    // A tip introduces its booster or obstacle once, not at every entry into its level.
    if (!row || std::find(shown.begin(), shown.end(), level) != shown.end() || HasShown(row->TipsId)) {
        // The caller's flow goes on only through this action, so a skipped tip must run it too.
        if (closeAction) closeAction();
        return;
    }
    auto param = std::make_shared<PopupGuideParam>();
    param->LevelIndex = level;
    param->LevelTipsRawMeta = *row;
    const auto& anchors = PropId2AnchorType();
    if (auto found = anchors.find(row->TipsId); found != anchors.end()) param->TargetAnchor = found->second;
    OpenOrClose<GuidePopup>(param, closeAction);
}

void GuidePopup::WillAppear() {
    PopupBaseV2::WillAppear();
    LoadUi();
    if (!Param()) return;
    // Marked on appearing, not on closing, so a tip counts as shown without waiting for the tap.
    HasShowLevelIds().push_back(Param()->LevelIndex);
    QxFramework::QxPreferences::SetInt(ShownKey(Param()->LevelTipsRawMeta.TipsId), 1);
}

void GuidePopup::DidAppear() {
    PopupBaseV2::DidAppear();
    // The popup's entrance is its appear animation.
    AppearAnimationCompleted();
}

void GuidePopup::LoadUi() {
    if (!Param()) return;
    const auto& row = Param()->LevelTipsRawMeta;
    SetText(tips, row.TextId);
    SetText(title, row.TitleId);
    SetText(unlocked, row.SubtitleId);
    if (tapText) tapText->SetText(Text(TapTextId, TapText));
    if (icon && !row.ItemPic.empty()) {
        if (auto sprite = engine::ui::SpriteResources::GetSprite(row.ItemPic))
            icon->SetSprite(std::move(sprite));
    }
}

void GuidePopup::Close() {
    // Taps before DidAppear are ignored, and a second tap during the flight must not start another
    // one.
    if (!_isClick || _closing) return;
    _closing = true;
    // Popup runs here when there is no parameter, anchor or flight; once FlyToAnchor returns true,
    // the flight's end action calls it instead.
    if (!Param() || Param()->TargetAnchor == ArtAnchorType::None || !FlyToAnchor()) Popup();
}

bool GuidePopup::FlyToAnchor() {
    engine::GameObject* flight = nullptr;
    // The flight becomes a sibling of the popup, so hiding the panel below does not hide it.
    auto* parent = GetGameObject()->Parent();
    try {
        flight = Home::Popup::PopupManager::LoadTemplate(CollectByGuidePath, true, parent);
        if (!flight)
            flight = Home::Popup::PopupManager::LoadTemplate(std::string("Catalog/") + CollectByGuidePath,
                                                             false, parent);
    } catch (...) {
        engine::Debug::LogError("GuidePopup: the flight did not load: " +
                                engine::ExceptionMessage(std::current_exception()));
    }
    auto* collect = flight ? flight->GetComponent<Guide::CollectByGuidePopup>() : nullptr;
    if (!collect) {
        if (flight) engine::Object::Destroy(flight);
        return false;
    }
    // The popup itself stays active so that its close runs; only its panel gives way.
    if (contentTransform) contentTransform->GetGameObject()->SetActive(false);
    engine::Ref<GuidePopup> self = this;
    // An anchor that is not on screen ends the flight at once, end action included.
    collect->PlayEndCollectAni(Param()->TargetAnchor, [self] {
        if (self) self->Popup();
    });
    return true;
}

}  // namespace Corvane::GamePlayer::Popup
