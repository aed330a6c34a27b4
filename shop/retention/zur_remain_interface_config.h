#pragma once
// The remain module's config: its two steps' switches and the level progress it waits for.
#include <cstdint>

#include "engine/component.h"

namespace Corvane::Launch::Modules::Zur {

class IZurRemainInterfaceConfig {
public:
    virtual ~IZurRemainInterfaceConfig() = default;
    virtual bool FirstStepSwitch() const = 0;
    virtual bool SecondStepSwitch() const = 0;
    virtual std::int32_t ProgressLimit() const = 0;
};

// Read from the client game values at each call, so a remote table counts at once.
class ZurRemainInterfaceConfig final : public engine::Component, public IZurRemainInterfaceConfig {
public:
    bool FirstStepSwitch() const override;
    bool SecondStepSwitch() const override;
    std::int32_t ProgressLimit() const override;
};

}  // namespace Corvane::Launch::Modules::Zur
