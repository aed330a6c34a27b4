#pragma once
// A label's text from the text table: each time its object is enabled, the text of
// `localizationID` replaces the label's when the table has one, so a view asset can name its
// texts by id.
#include <cstdint>

#include "engine/behaviour.h"

namespace Corvane::GamePlayer::Localization {

class LocalizationText : public engine::Behaviour {
public:
    std::int32_t localizationID = 0;

protected:
    void OnEnable() override;
};

}  // namespace Corvane::GamePlayer::Localization
