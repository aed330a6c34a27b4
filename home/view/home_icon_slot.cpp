#include "home/view/home_icon_slot.h"

#include <exception>

#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::Home::View {

void HomeIconSlot::Start() {
    if (path.empty()) return;
    try {
        ArtCore::ObjectTemplate::InstantiateFromCatalog(path, GetGameObject());
    } catch (...) {
        engine::Debug::LogWarning("HomeIconSlot: " + engine::ExceptionMessage(std::current_exception()));
    }
}

}  // namespace Corvane::Home::View
