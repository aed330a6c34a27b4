#pragma once
// The faces of a popup: IPopup is what listeners and callers see, IPopupInternal what the
// popup manager drives, and IPrefabPathProvider where a popup class's view template lives.
// A popup is a component of its view object; the manager finds it with
// GetComponent<IPopupInternal>().
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>

#include "home/popup_stack/popup/popup_param.h"
#include "home/popup_stack/popup/view_status.h"

namespace engine {
class GameObject;
}

namespace Corvane::Home::Popup {

class IPopup {
public:
    virtual ~IPopup() = default;
    virtual bool CanBeOnTopOfOtherPopup() = 0;
    virtual bool CanBeAutoDeactive() = 0;
    virtual bool CanBeReusable() = 0;
};

class IPopupInternal : public IPopup {
public:
    virtual engine::GameObject* GetGameObject() = 0;
    virtual ViewStatus GetViewStatus() = 0;
    // `param` is empty or an object of the popup's parameter class (or of a class derived from it).
    virtual void Init(const PopupParam& param, std::function<void()> closeAction) = 0;
    virtual void Finish() = 0;
    virtual void ShowView(bool animated, bool coverAnimated, std::function<void()> finishAction) = 0;
    virtual void HideView(bool animated, bool coverAnimated, std::function<void()> finishAction) = 0;
    virtual void WillGainFocus() = 0;
    virtual void DidGainFocus() = 0;
    virtual void WillLoseFocus() = 0;
    virtual void DidLoseFocus() = 0;
    virtual void InvokeCloseAction() = 0;
    virtual bool GetShowAnimatedState() = 0;
};

// A popup class: the exact C++ type of its behaviour.
using PopupType = std::type_info;

class IPrefabPathProvider {
public:
    virtual ~IPrefabPathProvider() = default;
    // The view template's address, or nothing (or an empty text) for a class it does not know.
    virtual std::optional<std::string> GetPrefabPath(const PopupType& popupType) = 0;
    // Whether that address loads through the content catalogs (else from the built-in content).
    virtual bool IsAddressable(const PopupType& popupType) = 0;
};

}  // namespace Corvane::Home::Popup
