#pragma once
// The card module's logic script until the card collection is built: the packaged module asset
// carries it, so the launch opens the module, which opens nothing.
#include <memory>

#include "cards/i_card_logic_script.h"
#include "engine/behaviour.h"

namespace Corvane::Cards {

class CardLogicScriptStandIn final : public engine::Behaviour, public ICardLogicScript {
public:
    // The component's type name in the module asset.
    static constexpr const char* ComponentName = "CardLogicScriptStandIn";
    // Makes the component known to view assets.
    static void Register();

    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;
};

}  // namespace Corvane::Cards
