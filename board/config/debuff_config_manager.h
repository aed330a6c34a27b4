#pragma once
// The store of debuff models by id, made on first use from the debuff texts of the model source
// installed with TileConfigManager::SetModelSource, and the per-state prize counts of a removed
// debuff.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "board/config/debuff_model.h"
#include "board/config/model_reader.h"
#include "core/pattern/singleton.h"

namespace Corvane::Config {

// GetDebuffModel of an id without a model.
class UnknownDebuffModel : public std::out_of_range {
public:
    explicit UnknownDebuffModel(std::int32_t debuffId);
    std::int32_t DebuffId() const { return debuffId_; }

private:
    std::int32_t debuffId_;
};

class DebuffConfigManager : public QxLib::Basic::Pattern::Singleton<DebuffConfigManager> {
public:
    // Loads the models; a broken model file throws ModelFormatError and nothing is stored.
    DebuffConfigManager();

    // UnknownDebuffModel when there is none.
    const std::shared_ptr<const DebuffModelSo>& GetDebuffModel(std::int32_t debuffId) const;
    bool IsExist(std::int32_t debuffId) const { return debuffDict_.contains(debuffId); }
    const std::vector<std::shared_ptr<const DebuffModelSo>>& EditorGetAllDebuff() const { return allDebuff_; }

    // The prize count of a debuff removed in `state` (0 to 4); none for any other state.
    std::optional<std::int32_t> GetPrizeCount(std::int32_t state) const;
    const DebuffPrizeCounts& PrizeCountsByState() const { return prizeCounts_; }

private:
    std::unordered_map<std::int32_t, std::shared_ptr<const DebuffModelSo>> debuffDict_;
    std::vector<std::shared_ptr<const DebuffModelSo>> allDebuff_;
    DebuffPrizeCounts prizeCounts_{1, 1, 1, 1, 1};
};

}  // namespace Corvane::Config
