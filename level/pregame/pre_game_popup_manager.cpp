/*
 * Keeps which pre-level boosters are picked and carries that choice between openings as a text in
 * the store. UseBoosters writes the text and InitSelectedPreGameTypes reads it back through
 * SetSelectedPreGameType, so a recorded booster that is no longer owned is not picked again.
 * Lookups go by the id a booster shows at the moment, which changes while its unlimited time runs.
 */
#include "level/pregame/pre_game_popup_manager.h"

#include <charconv>
#include <string_view>

#include "level/pregame/pre_game_config.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::Home::PreGame::Ui {

// A value outside the enum leaves the switch and is named "none" too.
const char* ToString(PreGamePopupSource source) {
    switch (source) {
        case PreGamePopupSource::none:
            return "none";
        case PreGamePopupSource::home:
            return "home";
        case PreGamePopupSource::Level_failed:
            return "Level_failed";
        case PreGamePopupSource::story:
            return "story";
        case PreGamePopupSource::activity_golden_cup:
            return "activity_golden_cup";
        case PreGamePopupSource::activity_flower_festival:
            return "activity_flower_festival";
        case PreGamePopupSource::activity_bounty_treasure:
            return "activity_bounty_treasure";
        case PreGamePopupSource::activity_golden_treasure:
            return "activity_golden_treasure";
        case PreGamePopupSource::activity_bumper_duel:
            return "activity_bumper_duel";
        case PreGamePopupSource::zur:
            return "zur";
    }
    return "none";
}

}  // namespace Corvane::Home::PreGame::Ui

namespace Corvane::Home::PreGame::Data {

using ServerData::Durnel;

// The order here is the order in which boosters are recorded and issued.
PreGamePopupManager::PreGamePopupManager()
    : _preGamePropMetas{{AssetEnum::magic_hat, AssetEnum::unlimited_magic_hat},
                        {AssetEnum::super_magneto, AssetEnum::unlimited_super_magneto}} {}

// Reads pieces such as "602_1": the part before the underscore is the id, and the count after it
// is ignored.
void PreGamePopupManager::InitSelectedPreGameTypes() {
    for (auto& meta : _preGamePropMetas) meta.SetSelected(false);
    if (!PreGameConfig::AutoSelect()) return;
    const auto* root = Durnel::RootAttr();
    if (!root || root->asset().boosters().empty()) return;
    // Views the store's text without copying it, so nothing in the loop may change the recorded
    // boosters.
    std::string_view text = root->asset().boosters();
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::string_view idText = piece.substr(0, piece.find('_'));
        std::int32_t id = 0;
        const auto [end, error] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
        // The whole id must be a number: an empty piece fails to parse, and "602x" stops before
        // its end. Either is skipped and the next piece is still read.
        if (error != std::errc() || end != idText.data() + idText.size()) continue;
        SetSelectedPreGameType(static_cast<AssetEnum>(id));
    }
}

void PreGamePopupManager::SetSelectedPreGameType(AssetEnum id) {
    auto* meta = GetPreGamePropMetaById(id);
    if (meta && meta->GetPropNumber() > 0) meta->SetSelected(true);
}

// A pick whose count has dropped to 0 therefore stays until InitSelectedPreGameTypes clears it.
void PreGamePopupManager::RemoveSelectedPreGameType(AssetEnum id) {
    auto* meta = GetPreGamePropMetaById(id);
    if (meta && meta->GetPropNumber() > 0) meta->SetSelected(false);
}

// Compares the shown id, so 602 answers false while the hat runs as 802, even if it is picked.
bool PreGamePopupManager::CanUsePreGamePropById(std::int32_t id) const {
    for (const auto& meta : _preGamePropMetas)
        if (static_cast<std::int32_t>(meta.GetAssetEnum()) == id) return meta.IsSelected();
    return false;
}

PreGamePropMeta* PreGamePopupManager::GetPreGamePropMetaById(AssetEnum id) {
    for (auto& meta : _preGamePropMetas)
        if (meta.GetAssetEnum() == id) return &meta;
    return nullptr;
}

std::int32_t PreGamePopupManager::GetUsePreGamePropCount() const {
    std::int32_t count = 0;
    for (const auto& meta : _preGamePropMetas)
        if (meta.IsSelected()) ++count;
    return count;
}

void PreGamePopupManager::UseBoosters() {
    std::string text;
    for (std::size_t i = 0; i < _preGamePropMetas.size(); ++i) {
        const auto& meta = _preGamePropMetas[i];
        if (!meta.IsSelected()) continue;
        // The comma depends on the position, not on what was written before: the second booster
        // alone gives ",603_1". The reader skips the empty first piece.
        if (i != 0) text += ',';
        text += std::to_string(static_cast<std::int32_t>(meta.GetAssetEnum()));
        text += "_1";
    }
    Durnel::DoAction("record_boosters", Logic::List{Logic::Object(text)});
}

}  // namespace Corvane::Home::PreGame::Data
