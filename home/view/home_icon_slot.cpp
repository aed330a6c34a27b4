#include "home/view/home_icon_slot.h"

#include <algorithm>
#include <exception>

#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::Home::View {

void HomeIconSlot::Start() {
    if (path.empty()) return;
    engine::GameObject* view = nullptr;
    try {
        view = ArtCore::ObjectTemplate::InstantiateFromCatalog(path, GetGameObject());
    } catch (...) {
        engine::Debug::LogWarning("HomeIconSlot: " + engine::ExceptionMessage(std::current_exception()));
    }
    if (view) FitInto(*view);
}

void HomeIconSlot::FitInto(engine::GameObject& view) {
    // A view asset is drawn at its own canvas size, which may be larger than the place: shrunk
    // (never grown) to fit inside it, at its centre, so a place at the screen's edge keeps it on
    // the screen.
    auto* place = dynamic_cast<engine::ui::RectTransform*>(GetGameObject()->GetTransform());
    auto* own = dynamic_cast<engine::ui::RectTransform*>(view.GetTransform());
    if (!place || !own) return;
    const auto room = place->GetRect();
    const auto size = own->GetRect();
    if (room.width <= 0 || room.height <= 0 || size.width <= 0 || size.height <= 0) return;
    const float scale = std::min({1.0f, room.width / size.width, room.height / size.height});
    own->SetAnchorMin({0.5f, 0.5f});
    own->SetAnchorMax({0.5f, 0.5f});
    // Anchored at the place's centre, with the view's own centre there.
    const auto centre = size.Center();
    own->SetAnchoredPosition({-centre.x * scale, -centre.y * scale});
    own->localScale = {scale, scale, 1};
}

}  // namespace Corvane::Home::View
