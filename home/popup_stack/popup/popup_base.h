#pragma once
// The base of every popup behaviour. A concrete popup derives from PopupBaseV2<T>, where T is
// its parameter class (PopupNoneParam when it takes none), overrides the lifecycle hooks it
// needs and closes itself with Popup().
//
//   class NoMoreSpacePopup : public PopupBaseV2<PopupNoneParam> {
//       void OnInit() override { ... }
//   };
//   PopupManager::Instance().Push<NoMoreSpacePopup>();
//
// The content pops in (1.03, then 0.98 over 0.15 s, then its own scale over 0.07 s) and the
// popup's own cover fades in to its alpha over 0.35 s. Main thread only.
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/pattern/type_name.h"
#include "engine/component.h"
#include "home/popup_stack/popup/i_popup.h"
#include "home/popup_stack/popup/life_circle_view.h"

namespace engine::ui {
class Graphic;
}
namespace engine::view {
class ComponentFields;
}

namespace Corvane::Home::Popup {

// The parameter of popups that take none; many parameter classes derive from it.
class PopupNoneParam {
public:
    virtual ~PopupNoneParam() = default;
};

class PopupBase : public LifeCircleView, public IPopupInternal {
public:
    static constexpr float DefaultCoverAlpha = 0.8f;
    static constexpr float CoverFadeSeconds = 0.35f;

    // Set on the view template: the popup's own darkening backdrop, the content panel, and
    // whether the content pops in.
    engine::ui::Graphic* cover = nullptr;
    engine::Transform* contentTransform = nullptr;
    bool isShowAnimated = true;
    std::function<void()> PopupCloseAction;

    // Reads "cover" and "content" (refs) and "isShowAnimated" of a view asset's fields.
    void ApplyTemplateFields(const engine::view::ComponentFields& fields);

    engine::GameObject* GetGameObject() override { return engine::Component::GetGameObject(); }
    ViewStatus GetViewStatus() override { return viewStatus; }
    void Init(const PopupParam& param, std::function<void()> closeAction) override;
    void Finish() override;
    void ShowView(bool animated, bool coverAnimated, std::function<void()> finishAction) override;
    void HideView(bool animated, bool coverAnimated, std::function<void()> finishAction) override;
    void WillGainFocus() override { CallFocusFunction(FocusStatus::WillGainFocus); }
    void DidGainFocus() override { CallFocusFunction(FocusStatus::DidGainFocus); }
    void WillLoseFocus() override { CallFocusFunction(FocusStatus::WillLoseFocus); }
    void DidLoseFocus() override { CallFocusFunction(FocusStatus::DidLoseFocus); }
    void InvokeCloseAction() override;
    bool GetShowAnimatedState() override { return isShowAnimated; }

    virtual void ShowContent(bool animated, std::function<void()> finishAction);
    virtual void HideContent(bool animated, std::function<void()> finishAction);
    virtual float GetCoverAlpha() { return DefaultCoverAlpha; }
    bool CanBeOnTopOfOtherPopup() override { return true; }
    bool CanBeAutoDeactive() override { return true; }
    bool CanBeReusable() override { return true; }
    virtual engine::Vector3 GetContentScale() { return {1, 1, 1}; }
    // At most 1: how far the content must shrink so that it and every visible part of it (its
    // buttons too) stay inside the screen's safe area, less a margin. The content is shown at
    // its scale times this.
    float SafeAreaFit() const;
    static constexpr float SafeAreaMargin = 8;  // screen pixels
    // Closes this popup through the popup manager.
    virtual void Popup();

protected:
    // Keeps the parameter; throws std::invalid_argument for one of another class.
    virtual void StoreParam(const PopupParam& param) = 0;

    void ShowViewFinished();
    void HideViewFinished();
    void HandleCover(bool visible, bool animated);

    void OnDestroy() override;

private:
    std::function<void()> showViewFinishAction_;
    std::function<void()> hideViewFinishAction_;
};

template <class T>
class PopupBaseV2 : public PopupBase {
public:
    // The parameter given at push, or null.
    T* Param() const { return param_.get(); }

protected:
    void StoreParam(const PopupParam& param) override {
        param_.reset();
        if (!param.HasValue()) return;
        if constexpr (std::is_same_v<T, std::any>) {
            param_ = std::make_shared<std::any>(param.Value());
        } else if (!param.TryAs(param_)) {
            throw std::invalid_argument("invalid cast: the parameter of " +
                                        core::ShortTypeName(typeid(*this)) + " is not a " +
                                        core::ShortTypeName<T>());
        }
    }

private:
    std::shared_ptr<T> param_;
};

}  // namespace Corvane::Home::Popup
