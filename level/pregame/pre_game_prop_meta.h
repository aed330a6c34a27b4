#pragma once
// One pre-level booster: its counted id, its timed unlimited id and whether the player picked it.
// Main thread only.
#include <cstdint>

#include "state/store/asset_enum.h"

namespace Corvane::Home::PreGame::Data {

class PreGamePropMeta {
public:
    using AssetEnum = ServerData::Actions::AssetEnum;

    PreGamePropMeta(AssetEnum type, AssetEnum unLimitType) : _type(type), _unLimitType(unLimitType) {}

    AssetEnum Type() const { return _type; }
    AssetEnum UnLimitType() const { return _unLimitType; }
    bool IsSelected() const { return _isSelected; }
    void SetSelected(bool selected) { _isSelected = selected; }

    // The unlimited variant's cut-off, in seconds since 1970.
    std::int64_t GetEndTime() const;
    // Whole seconds until the cut-off; 0 or less once it has passed.
    std::int64_t GetCountDown() const;
    bool IsUnlimited() const { return GetCountDown() > 0; }
    // The unlimited id while it runs, else the counted one.
    AssetEnum GetAssetEnum() const;
    bool IsUnlocked() const;
    std::int32_t GetPropNumber() const;

private:
    AssetEnum _type;
    AssetEnum _unLimitType;
    bool _isSelected = false;
};

}  // namespace Corvane::Home::PreGame::Data
