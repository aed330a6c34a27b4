#pragma once
// The one stack of open popups. Popups open by their class (Push<T>) or are adopted from the
// page layer (Show), are closed with Pop, are kept for reuse by exact class once finished, each
// new one draws above the others (orders 1, 2, 3, ... from an empty stack) and only the top one
// takes input. Every popup goes through the lifecycle of LifeCircleView, with focus notices
// when it is covered or uncovered.
//
//   PopupManager::Instance().Init(providers);                 // at start-up
//   auto* popup = PopupManager::Instance().Push<NoMoreSpacePopup>(param, [] { ... });
//   popup->Popup();                                             // or Pop<NoMoreSpacePopup>()
//
// The manager owns the popups' view objects: open ones sit in the stack under "PopupParent",
// finished reusable ones in the pool (inactive), the others are destroyed. A popup destroyed by
// someone else is dropped wherever it sits. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/delegate.h"
#include "core/pattern/singleton.h"
#include "engine/ref.h"
#include "home/popup_stack/popup/i_popup.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Canvas;
}

namespace Corvane::Home::Popup {

// Which popups take input: the top one, not the one under it.
enum class InputLayer { Unset, Default, IgnoreRaycast };

class PopupManager : public QxLib::Basic::Pattern::Singleton<PopupManager> {
public:
    using PopupListener = core::Delegate<void(IPopup& popup)>;
    // Makes an instance of the view template at `path` under `parent`; null when there is none.
    using TemplateLoader = std::function<engine::GameObject*(const std::string& path, bool addressable,
                                                             engine::GameObject* parent)>;

    static constexpr int OriginalLayerOrder = 0;
    static constexpr const char* PopupParentName = "PopupParent";
    static constexpr const char* UiSortingLayer = "Ui";
    static constexpr const char* DefaultLayer = "Default";
    static constexpr const char* IgnoreRaycastLayer = "Ignore Raycast";

    PopupManager();

    // Keeps the providers, asked in order for a popup class's template, and puts the sorting
    // layer "Ui" above "Default" when the project has not set it up.
    void Init(std::vector<std::shared_ptr<IPrefabPathProvider>> providers);

    // Adopts a view object made elsewhere (the page layer's popups) and pushes its popup
    // behaviour; an object without one is refused with std::invalid_argument.
    void Show(engine::GameObject& viewObject, const PopupParam& param = {},
              std::function<void()> closeAction = {});
    // Closes the last stack entry that is this popup; nothing when it is not open.
    void Pop(IPopup& popup);
    // Closes every open popup, bottom first.
    void PopAll();

    // The popup of exact class T from the pool, else a new one from its template; then pushed.
    // Throws when no provider knows T ("Unregistered popup type: T") or its template is
    // missing. Returns null when the popup closed itself while it was pushed.
    template <class T>
    T* Push(const PopupParam& param = {}, std::function<void()> closeAction = {}) {
        return dynamic_cast<T*>(DoPush(GetPopup(typeid(T)), param, std::move(closeAction)));
    }
    // Closes the last open popup of exact class T.
    template <class T>
    void Pop() {
        PopType(typeid(T));
    }
    // Puts one inactive popup of exact class T into the pool when it holds none.
    template <class T>
    void PreloadPopup() {
        Preload(typeid(T));
    }

    int PopupCount() const;
    int GetTopLayerOrder() const { return curTopLayerOrder_; }
    static std::string GetSortingLayerId() { return UiSortingLayer; }

    // The pushed listener runs at the end of every push with the new popup; the will-pop
    // listener at the start of every close. A listener that throws is logged ("Popup", "P2").
    void AddPopupBeenPushedListener(PopupListener listener);
    void AddPopupWillBePopListener(PopupListener listener);
    void RemovePopupBeenPushedListener(const PopupListener& listener);
    void RemovePopupWillBePopListener(const PopupListener& listener);

    // The open popups, bottom first.
    std::vector<IPopup*> Stack() const;
    // Finished popups kept for reuse.
    std::size_t PoolCount() const;
    // The input layer last given to an open or pooled popup.
    InputLayer LayerOf(const IPopup& popup) const;

    // Replaces the loader of view templates (the content catalogs by default).
    void SetTemplateLoader(TemplateLoader loader);
    // Made on first need, kept across scene loads.
    engine::GameObject* PopupParent();

    // The catalogs' loader: addressable templates from the content catalogs (a ".prefab" address
    // is looked up with the view-asset extension), the others from the content folder.
    static engine::GameObject* LoadTemplate(const std::string& path, bool addressable,
                                            engine::GameObject* parent);

private:
    struct Entry {
        engine::Ref<engine::Component> alive;
        IPopupInternal* popup = nullptr;
        std::type_index type = typeid(void);
        InputLayer layer = InputLayer::Unset;
        // Canvases below the popup's root that follow its draw order.
        std::vector<engine::Ref<engine::ui::Canvas>> innerCanvases;
        bool IsAlive() const { return static_cast<bool>(alive); }
    };
    using EntryPtr = std::shared_ptr<Entry>;

    // Behind the typed entry points.
    EntryPtr GetPopup(const PopupType& type);
    IPopupInternal* DoPush(const EntryPtr& entry, const PopupParam& param, std::function<void()> closeAction);
    void PopType(const PopupType& type);
    void Preload(const PopupType& type);
    EntryPtr CreatePopup(const PopupType& type);
    void DoPop(const EntryPtr& entry, bool isStackTop);
    void PopFromStackBottom(std::size_t reserveCount);
    void PopupLifeCircleFinish(const EntryPtr& entry);
    void ResetSortingOrder();
    void ResetMaskLayers();
    void SetMaskLayer(Entry& entry, InputLayer layer);
    void DropDead();
    EntryPtr FindInStack(const IPopup& popup) const;
    bool InStack(const EntryPtr& entry) const;
    static void Tell(const std::vector<PopupListener>& listeners, IPopup& popup);

    std::vector<std::shared_ptr<IPrefabPathProvider>> pathProviders_;
    std::vector<EntryPtr> popupStack_;
    std::vector<EntryPtr> popupPool_;
    std::vector<EntryPtr> laterFinishPopup_;
    std::int64_t latestPopFrameCount_ = -1;
    int curTopLayerOrder_ = OriginalLayerOrder;
    std::vector<PopupListener> pushPopupListener_;
    std::vector<PopupListener> popPopupListener_;
    engine::Ref<engine::GameObject> popupParent_;
    TemplateLoader loader_;
    // Reached weakly by the callbacks of running shows and hides.
    std::shared_ptr<PopupManager*> self_;
};

}  // namespace Corvane::Home::Popup
