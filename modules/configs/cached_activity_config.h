#pragma once
// The shared pattern of the game's event configs: the activity row and the entrance row read
// once, when the component is made (a later table change reaches the config only when it is
// made again), and the icon place the entrance row names, else the config's default.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "modules/configs/activity_rows.h"
#include "modules/configs/interfaces/event_config_interfaces.h"

namespace Corvane::AppBootstrap {

template <class TInterface>
class CachedActivityConfig : public engine::Component, public TInterface {
protected:
    CachedActivityConfig(std::int32_t activityType, Zur::ActivityIconLocation defaultLocation)
        : activityType_(activityType),
          _rawMeta(ActivityRow(activityType)),
          _clientRawMeta(EntranceRow(activityType)),
          _iconLocation(IconLocationOf(_clientRawMeta.get()).value_or(defaultLocation)) {}

    const std::int32_t activityType_;
    const std::shared_ptr<const Config::ConfigServerActivityRawMeta> _rawMeta;
    const std::shared_ptr<const Config::ConfigClientActivityEntranceRawMeta> _clientRawMeta;
    const Zur::ActivityIconLocation _iconLocation;
};

// The ten values of the cup, treasure, pass and quest modules; the currency values are the
// derived config's.
template <class TInterface>
class ActivityEventConfig : public CachedActivityConfig<TInterface> {
public:
    std::int32_t ActivityId() const override { return this->activityType_; }
    bool Enabled() const override { return IsOpen(this->_rawMeta.get()); }
    Zur::ActivityIconLocation IconLocation() const override { return this->_iconLocation; }
    std::optional<std::string> UiType() const override {
        if (!this->_rawMeta) return std::nullopt;
        return this->_rawMeta->UiType;
    }
    bool ResLocation() const override { return this->_rawMeta && this->_rawMeta->ResLocation; }

protected:
    using CachedActivityConfig<TInterface>::CachedActivityConfig;
};

}  // namespace Corvane::AppBootstrap
