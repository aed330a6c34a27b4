#pragma once
// The writable properties of the engine's components that a logic's "dataBind" can name, as the
// components' own property names: "enabled" on any behaviour, "color" and "raycastTarget" on a
// graphic, "text" and "fontSize" on a label, "sprite" and "fillAmount" on an image, "value" on a
// slider, "isOn" on a toggle, "alpha" on a canvas group, "sortingOrder" on a canvas,
// "anchoredPosition" and "sizeDelta" on a rectangle, "localScale" on any transform, and so on
// (the table in the source). A colour is "#rrggbb", "#rrggbbaa" or a list of three or four
// numbers from 0 to 1; a vector a list of up to two or three numbers, the rest kept.
#include <string>

#include "ui_binding/logic/ui_logic.h"

namespace Logic::Ui {

// The factory behind the built-in property setters: a setter when `target`'s type has a
// writable property of exactly `name`, else none.
UiLogic::PropertySetter ComponentPropertySetter(engine::Component& target, const std::string& name);

}  // namespace Logic::Ui
