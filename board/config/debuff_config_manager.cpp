#include "board/config/debuff_config_manager.h"

#include "board/config/tile_config_manager.h"

namespace Corvane::Config {

UnknownDebuffModel::UnknownDebuffModel(std::int32_t debuffId)
    : std::out_of_range("no debuff model for debuff id " + std::to_string(debuffId)), debuffId_(debuffId) {}

DebuffConfigManager::DebuffConfigManager() {
    const auto source = TileConfigManager::ModelSource();
    if (!source) return;
    for (const auto& text : source->DebuffModelTexts()) {
        auto read = ModelReader::ReadDebuffModels(text.Text, text.Name);
        for (auto& model : read.Models) {
            std::shared_ptr<const DebuffModelSo> stored = std::move(model);
            allDebuff_.push_back(stored);
            debuffDict_[stored->Id] = stored;
        }
        if (read.PrizeCountsByState) prizeCounts_ = *read.PrizeCountsByState;
    }
}

const std::shared_ptr<const DebuffModelSo>& DebuffConfigManager::GetDebuffModel(std::int32_t debuffId) const {
    auto it = debuffDict_.find(debuffId);
    if (it == debuffDict_.end()) throw UnknownDebuffModel(debuffId);
    return it->second;
}

std::optional<std::int32_t> DebuffConfigManager::GetPrizeCount(std::int32_t state) const {
    if (state < 0 || state >= static_cast<std::int32_t>(prizeCounts_.size())) return std::nullopt;
    return prizeCounts_[static_cast<std::size_t>(state)];
}

}  // namespace Corvane::Config
