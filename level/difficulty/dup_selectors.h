#pragma once
// The selectors of a level's variant: the plain one (play count, or random for rows that ask for
// it) and the level-id selectors. The new selection is in dup_selector_v3.h.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "level/progress/level_raw_meta.h"

namespace ZurLevelDda::Selector {

using ListRow = std::shared_ptr<const Corvane::Home::Level::IConfigLevelListRawMeta>;
using LevelRow = std::shared_ptr<const Corvane::Home::Level::IConfigLevelRawMeta>;

class IDupSelector {
public:
    virtual ~IDupSelector() = default;
    virtual void OnIapBuySuccess() = 0;
    // (start index, status text) of the level's base variant.
    virtual std::pair<std::int32_t, std::string> GetK1DupParaIndex(const ListRow& listRow) = 0;
    virtual std::int32_t GetKnDupParaIndex(const LevelRow& levelRow, std::int32_t levelIndexFromZero,
                                           std::int32_t startIndex) = 0;
};

class ILevelIdSelector {
public:
    virtual ~ILevelIdSelector() = default;
    virtual std::pair<std::string, std::int32_t> GetLevelIdInfo(const ListRow& listRow) = 0;
};

class DefaultDupSelector final : public IDupSelector {
public:
    static constexpr std::int32_t StartDupParaIndex = 0;
    static constexpr std::int32_t RandomTypeRandom = 1;

    void OnIapBuySuccess() override {}
    std::pair<std::int32_t, std::string> GetK1DupParaIndex(const ListRow&) override {
        return {StartDupParaIndex, ""};
    }
    // Random for a row that asks for it, else the play count, up to the last variant.
    std::int32_t GetKnDupParaIndex(const LevelRow& levelRow, std::int32_t levelIndexFromZero,
                                   std::int32_t startIndex) override;
};

class DefaultLevelIdSelector final : public ILevelIdSelector {
public:
    std::pair<std::string, std::int32_t> GetLevelIdInfo(const ListRow& listRow) override {
        return {listRow ? listRow->LevelId() : std::string(), 0};
    }
};

}  // namespace ZurLevelDda::Selector
