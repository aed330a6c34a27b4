#pragma once
// A source of fields that every event for the game's log collector carries.
#include "core/logic/object.h"

namespace Infrastructure::ServerLogs::Platforms {

class IEsCommonFieldsProvider {
public:
    virtual ~IEsCommonFieldsProvider() = default;
    // Computed afresh on each call.
    virtual Logic::Dictionary EsCommonFields() = 0;
};

}  // namespace Infrastructure::ServerLogs::Platforms
