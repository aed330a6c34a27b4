#pragma once
// Marks the component of a view that makes it a popup: components derive from it beside their
// engine base and are found with GetComponent<IPopup>().
namespace Corvane::Home::Popup {

class IPopup {
public:
    virtual ~IPopup() = default;
};

}  // namespace Corvane::Home::Popup
