/*
 * Registers the component under its ComponentName; its Open coroutine finishes at once and uses
 * neither the context nor the data.
 */
#include "cards/card_logic_script_stand_in.h"

#include "engine/ui/view/component_registry.h"

namespace Corvane::Cards {

void CardLogicScriptStandIn::Register() {
    engine::view::ComponentRegistry::Register<CardLogicScriptStandIn>(ComponentName, {});
}

engine::Routine CardLogicScriptStandIn::Open(std::shared_ptr<Zur::IZurLogicContext>, Logic::Object) {
    co_return;
}

}  // namespace Corvane::Cards
