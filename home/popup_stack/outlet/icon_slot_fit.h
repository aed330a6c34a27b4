#pragma once
// A plug-in's entrance icon placed in its outlet's slot: an icon asset is drawn at the canvas's
// pixel size, so it is scaled to fit the slot's size and centred in it. A slot or icon without a size leaves
// the icon as it is. Main thread only.
#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

namespace ArtTile::Outlet {

inline void PlaceIconInSlot(engine::GameObject& icon, engine::GameObject& slot) {
    icon.SetParent(&slot);
    icon.GetTransform()->localPosition = {0, 0, 0};
    float scale = 1;
    auto* room = dynamic_cast<engine::ui::RectTransform*>(slot.GetTransform());
    auto* own = dynamic_cast<engine::ui::RectTransform*>(icon.GetTransform());
    // An asset's root may be anchored for another parent (a corner, an offset): in a slot it is
    // centred, or it lands where its old anchor puts it, off the screen.
    if (own) {
        own->SetAnchorMin({0.5f, 0.5f});
        own->SetAnchorMax({0.5f, 0.5f});
        own->SetPivot({0.5f, 0.5f});
        own->SetAnchoredPosition({0, 0});
    }
    if (room && own && room->SizeDelta().x > 0 && room->SizeDelta().y > 0 && own->SizeDelta().x > 0 &&
        own->SizeDelta().y > 0)
        scale = std::min(room->SizeDelta().x / own->SizeDelta().x, room->SizeDelta().y / own->SizeDelta().y);
    icon.GetTransform()->localScale = {scale, scale, 1};
}

}  // namespace ArtTile::Outlet
