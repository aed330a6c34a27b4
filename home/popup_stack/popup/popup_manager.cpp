/*
 * Opens, stacks, closes and recycles popups. A push takes an entry from the pool or builds one
 * from a template, and DoPush puts it on the stack, initialises and shows it, hides the one below
 * if allowed, then sets draw order and input. DoPop takes the entry off the stack before hiding
 * it, and PopupLifeCircleFinish later pools or destroys it. Popup hooks and listeners may open or
 * close popups in the middle of these steps, so the code checks IsAlive and InStack again after
 * calling them, and loops that close popups run on copies of the stack.
 */
#include "home/popup_stack/popup/popup_manager.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "core/log/log_manager.h"
#include "core/pattern/type_name.h"
#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/view/view_asset.h"

namespace Corvane::Home::Popup {

namespace {

using engine::ui::Canvas;

void LogPopupError(const std::string& message, std::exception_ptr error = nullptr) {
    Basic::Log::LogManager::LogFatal(message, error, "Popup", "P2");
}

// The catalog key of a template address: addresses written with the original ".prefab" ending
// name the view asset of the same path.
std::string ViewAssetKey(const std::string& path) {
    constexpr std::string_view prefab = ".prefab";
    // The strict size test leaves an address that is just ".prefab" unchanged; "ui/shop.prefab"
    // becomes "ui/shop" plus the view-asset extension.
    if (path.size() > prefab.size() && path.compare(path.size() - prefab.size(), prefab.size(), prefab) == 0)
        return path.substr(0, path.size() - prefab.size()) +
               std::string(engine::catalog::kViewAssetExtension);
    return path;
}

}  // namespace

// The shared pointer holds only the manager's address. Callbacks keep a weak copy, which fails to
// lock once the manager is gone, so a late show or hide callback does nothing.
PopupManager::PopupManager() : self_(std::make_shared<PopupManager*>(this)) {}

void PopupManager::Init(std::vector<std::shared_ptr<IPrefabPathProvider>> providers) {
    pathProviders_ = std::move(providers);
    // Popups draw above the pages, which sort on "Default".
    if (Canvas::SortingLayerValue(UiSortingLayer) == Canvas::SortingLayerValue(DefaultLayer))
        Canvas::SetSortingLayers({DefaultLayer, UiSortingLayer});
    popupStack_.clear();
    popupPool_.clear();
}

engine::GameObject* PopupManager::PopupParent() {
    // The Ref turns false when the parent object has been destroyed, so the next call makes a new
    // parent instead of handing out a stale pointer.
    if (!popupParent_) {
        auto* parent = engine::GameObject::Create(PopupParentName);
        parent->DontDestroyOnLoad();
        popupParent_ = parent;
    }
    return popupParent_.Get();
}

void PopupManager::SetTemplateLoader(TemplateLoader loader) {
    loader_ = std::move(loader);
}

// Null means that no template was found, which CreatePopup turns into its own error. A catalog
// entry that is found but fails to load throws here, so the two cases stay distinguishable.
engine::GameObject* PopupManager::LoadTemplate(const std::string& path, bool addressable,
                                               engine::GameObject* parent) {
    using engine::catalog::ContentCatalogs;
    const std::string key = ViewAssetKey(path);
    if (!addressable) {
        const auto file = engine::AppPaths::ContentPath() / key;
        if (!std::filesystem::is_regular_file(file)) return nullptr;
        return engine::view::ViewAsset::Load(file)->Instantiate(parent);
    }
    // Locators are asked in order and the first that knows the key decides. A failed load there
    // throws and does not fall through to the next locator.
    for (const auto& locator : ContentCatalogs::Locators()) {
        std::vector<engine::catalog::LocationPtr> locations;
        if (!locator->Locate(key, engine::catalog::AssetType::View, locations) || locations.empty()) continue;
        auto handle = ContentCatalogs::LoadAssetAsync<engine::view::ViewAsset>(locations.front());
        // Blocks until the load ends, because the push needs the instance at once.
        handle.WaitForCompletion();
        // Releases the handle on both the return and the throw below. On the return, Instantiate
        // has already run when the destructor fires, so the asset is still held while it is being
        // copied.
        struct Release {
            decltype(handle)& h;
            ~Release() { ContentCatalogs::Release(h); }
        } release{handle};
        if (handle.Status() != engine::catalog::OperationStatus::Succeeded || !handle.Result())
            throw std::runtime_error("The popup template " + path +
                                     " did not load: " + handle.OperationException());
        return handle.Result()->Instantiate(parent);
    }
    return nullptr;
}

// --- stack operations -----------------------------------------------------------------------

void PopupManager::Show(engine::GameObject& viewObject, const PopupParam& param,
                        std::function<void()> closeAction) {
    auto* popup = viewObject.GetComponent<IPopupInternal>();
    // An entry watches the popup's lifetime through a Ref to a component, so the interface pointer
    // alone is not enough.
    auto* component = dynamic_cast<engine::Component*>(popup);
    if (!popup || !component)
        throw std::invalid_argument("PopupManager::Show: " + viewObject.Name() + " carries no popup");
    viewObject.SetParent(PopupParent());
    viewObject.GetTransform()->localPosition = {};
    viewObject.GetTransform()->localScale = {1, 1, 1};
    EntryPtr entry;
    // A view object adopted before may be waiting in the pool. Its entry is taken out and reused,
    // since an entry that was both open and pooled could be handed out again by GetPopup while
    // still on screen.
    auto pooled = std::find_if(popupPool_.begin(), popupPool_.end(),
                               [popup](const EntryPtr& e) { return e->popup == popup; });
    if (pooled != popupPool_.end()) {
        entry = *pooled;
        popupPool_.erase(pooled);
    } else {
        entry = std::make_shared<Entry>();
        entry->alive = component;
        entry->popup = popup;
        // Takes the runtime class, so Pop by type finds an adopted popup under its exact class.
        entry->type = typeid(*popup);
    }
    DoPush(entry, param, std::move(closeAction));
}

PopupManager::EntryPtr PopupManager::GetPopup(const PopupType& type) {
    // Dead entries go first, or the search below could return a popup whose object no longer
    // exists.
    DropDead();
    const std::type_index wanted(type);
    auto pooled = std::find_if(popupPool_.begin(), popupPool_.end(),
                               [&wanted](const EntryPtr& e) { return e->type == wanted; });
    if (pooled != popupPool_.end()) {
        EntryPtr entry = *pooled;
        popupPool_.erase(pooled);
        return entry;
    }
    return CreatePopup(type);
}

PopupManager::EntryPtr PopupManager::CreatePopup(const PopupType& type) {
    const std::string name = core::ShortTypeName(type);
    std::string path;
    bool addressable = true;
    for (const auto& provider : pathProviders_) {
        if (!provider) continue;
        auto found = provider->GetPrefabPath(type);
        // The first provider with a non-empty path wins, and the same provider says whether that
        // path is addressable. An empty path counts as not knowing the type.
        if (found && !found->empty()) {
            path = *found;
            addressable = provider->IsAddressable(type);
            break;
        }
    }
    if (path.empty()) throw std::runtime_error("Unregistered popup type: " + name);
    engine::GameObject* go =
        loader_ ? loader_(path, addressable, PopupParent()) : LoadTemplate(path, addressable, PopupParent());
    if (!go) throw std::runtime_error("No view template for popup " + name + " at " + path);
    // Only a component of exactly the requested class is accepted, not a derived one. If the
    // template carries several, the last one found is used.
    IPopupInternal* popup = nullptr;
    for (auto* candidate : go->GetComponents<IPopupInternal>())
        if (std::type_index(typeid(*candidate)) == std::type_index(type)) popup = candidate;
    auto* component = dynamic_cast<engine::Component*>(popup);
    // The cast of a null popup is null as well, so this one test covers both no match and a match
    // that is not a component. The instance is destroyed before the throw so that it does not stay
    // under the popup parent.
    if (!component) {
        engine::Object::Destroy(go);
        throw std::runtime_error("The view template of popup " + name + " at " + path + " carries no " +
                                 name);
    }
    auto entry = std::make_shared<Entry>();
    entry->alive = component;
    entry->popup = popup;
    entry->type = type;
    return entry;
}

// Only the pool is checked: an open popup of the same class does not stop a second one from being
// prepared.
void PopupManager::Preload(const PopupType& type) {
    DropDead();
    const std::type_index wanted(type);
    if (std::any_of(popupPool_.begin(), popupPool_.end(),
                    [&wanted](const EntryPtr& e) { return e->type == wanted; }))
        return;
    EntryPtr entry = CreatePopup(type);
    entry->popup->GetGameObject()->SetActive(false);
    popupPool_.push_back(std::move(entry));
}

IPopupInternal* PopupManager::DoPush(const EntryPtr& entry, const PopupParam& param,
                                     std::function<void()> closeAction) {
    DropDead();
    IPopupInternal& popup = *entry->popup;
    EntryPtr previousTop = popupStack_.empty() ? nullptr : popupStack_.back();
    // The old top is hidden only if it agrees to be. Otherwise it stays visible beneath the new
    // popup and merely loses focus and input.
    EntryPtr toHide = previousTop && previousTop->popup->CanBeAutoDeactive() ? previousTop : nullptr;
    // The cover is not animated when a popup was closed in this same frame or when the one below
    // is about to hide. After a pop in frame 120, a push in frame 120 gets false; a push in frame
    // 121 gets true if nothing is hidden.
    const bool coverAnimated = engine::Time::FrameCount() != latestPopFrameCount_ && !toHide;
    // The entry is on the stack before Init runs, so that a popup closing itself inside Init is
    // found by Pop, and its absence afterwards tells closedMeanwhile that it was closed.
    popupStack_.push_back(entry);

    try {
        popup.Init(param, std::move(closeAction));
    } catch (...) {
        // A popup that cannot start is no popup at all: off the stack and gone.
        auto at = std::find(popupStack_.begin(), popupStack_.end(), entry);
        if (at != popupStack_.end()) popupStack_.erase(at);
        if (entry->IsAlive()) engine::Object::Destroy(popup.GetGameObject());
        ResetMaskLayers();
        throw;
    }
    // A popup may close itself from any of its hooks; from then on it is not ours to drive.
    auto closedMeanwhile = [this, &entry] { return !entry->IsAlive() || !InStack(entry); };
    if (closedMeanwhile()) {
        ResetMaskLayers();
        return nullptr;
    }
    if (previousTop && previousTop->IsAlive()) previousTop->popup->WillLoseFocus();
    popup.WillGainFocus();
    if (closedMeanwhile()) {
        ResetMaskLayers();
        return nullptr;
    }

    // The show may finish long after this call returns, so the callback holds no owning pointers
    // and checks again that the popup is still alive and open before sending notices.
    std::weak_ptr<Entry> weakEntry = entry;
    std::weak_ptr<Entry> weakPrevious = previousTop;
    std::weak_ptr<PopupManager*> self = self_;
    popup.ShowView(popup.GetShowAnimatedState(), coverAnimated, [self, weakEntry, weakPrevious] {
        auto manager = self.lock();
        if (!manager) return;
        PopupManager& popups = **manager;
        EntryPtr shown = weakEntry.lock();
        if (!shown || !shown->IsAlive() || !popups.InStack(shown)) return;
        if (EntryPtr previous = weakPrevious.lock(); previous && previous->IsAlive())
            previous->popup->DidLoseFocus();
        shown->popup->DidGainFocus();
        if (!shown->IsAlive() || shown->popup->CanBeOnTopOfOtherPopup()) return;
        // Close every popup below this one, without focus notices.
        const std::vector<EntryPtr> copy = popups.popupStack_;
        for (const EntryPtr& below : copy) {
            if (below == shown) break;
            if (popups.InStack(below)) popups.DoPop(below, false);
        }
    });
    if (closedMeanwhile()) {
        // The popup below was never hidden: it stays as it is.
        ResetMaskLayers();
        return nullptr;
    }

    // A popup that is already hidden is left alone, so its HideView is not started twice.
    if (toHide && toHide->IsAlive() && toHide->popup->GetViewStatus() != ViewStatus::DidDisAppear) {
        std::weak_ptr<Entry> weakHidden = toHide;
        toHide->popup->HideView(false, false, [self, weakHidden] {
            auto manager = self.lock();
            EntryPtr hidden = weakHidden.lock();
            if (!manager || !hidden) return;
            PopupManager& popups = **manager;
            // Normally the popup is only hidden and stays on the stack, and there is nothing to
            // finish. If it was closed while this hide was running, DoPop parked it in
            // laterFinishPopup_, and its closing is completed here.
            auto later = std::find(popups.laterFinishPopup_.begin(), popups.laterFinishPopup_.end(), hidden);
            if (later == popups.laterFinishPopup_.end()) return;
            popups.laterFinishPopup_.erase(later);
            popups.PopupLifeCircleFinish(hidden);
        });
    }
    ResetSortingOrder();
    ResetMaskLayers();
    if (closedMeanwhile()) return nullptr;
    Tell(pushPopupListener_, popup);
    // A listener may have closed the new popup, so the caller gets null instead of a pointer to
    // one that is no longer open.
    return closedMeanwhile() ? nullptr : &popup;
}

void PopupManager::Pop(IPopup& popup) {
    DropDead();
    EntryPtr entry = FindInStack(popup);
    if (!entry) return;
    // Only closing the top entry passes focus to the one below; closing a buried popup sends no
    // focus notices.
    DoPop(entry, entry == popupStack_.back());
}

void PopupManager::PopType(const PopupType& type) {
    DropDead();
    const std::type_index wanted(type);
    for (auto it = popupStack_.rbegin(); it != popupStack_.rend(); ++it) {
        if ((*it)->type != wanted) continue;
        // Copies the pointer, because DoPop erases the element the iterator refers to. For the
        // same reason the search ends after one close.
        EntryPtr entry = *it;
        DoPop(entry, entry == popupStack_.back());
        return;
    }
}

void PopupManager::PopAll() {
    PopFromStackBottom(0);
}

void PopupManager::PopFromStackBottom(std::size_t reserveCount) {
    DropDead();
    // Popups opened by close hooks during the loop are not in this copy and stay open. With five
    // open and a reserve of 2, indexes 0 to 2 are closed and the top two remain. With a reserve of
    // 0, just the last one closes as the top and gets focus notices.
    const std::vector<EntryPtr> copy = popupStack_;
    if (copy.size() <= reserveCount) return;
    for (std::size_t i = 0; i + reserveCount < copy.size(); ++i)
        if (InStack(copy[i])) DoPop(copy[i], i == copy.size() - 1);
}

void PopupManager::DoPop(const EntryPtr& entry, bool isStackTop) {
    Tell(popPopupListener_, *entry->popup);
    // A listener may have closed it already.
    if (!entry->IsAlive() || !InStack(entry)) return;

    // The neighbour is worked out before the erase below, while it still sits second from the top.
    EntryPtr toGain, toReveal, toLose;
    if (isStackTop && popupStack_.size() >= 2) {
        EntryPtr below = popupStack_[popupStack_.size() - 2];
        if (below != entry && below->IsAlive()) {
            toGain = below;
            if (below->popup->CanBeAutoDeactive()) toReveal = below;
        }
    }
    if (isStackTop) toLose = entry;

    latestPopFrameCount_ = engine::Time::FrameCount();
    // Leaves the stack before any hook runs, so a hook that calls Pop on the same popup finds
    // nothing and the close cannot start twice.
    popupStack_.erase(std::find(popupStack_.begin(), popupStack_.end(), entry));

    if (toLose && toLose->IsAlive()) toLose->popup->WillLoseFocus();
    if (toGain && toGain->IsAlive()) toGain->popup->WillGainFocus();

    std::weak_ptr<Entry> weakLose = toLose, weakGain = toGain;
    auto didNotices = [weakLose, weakGain] {
        if (auto lose = weakLose.lock(); lose && lose->IsAlive()) lose->popup->DidLoseFocus();
        if (auto gain = weakGain.lock(); gain && gain->IsAlive()) gain->popup->DidGainFocus();
    };

    // An already hidden popup finishes at once. One that is still hiding because another covered
    // it is parked until that hide's callback in DoPush finishes it. Any other state starts a hide
    // that finishes it on completion.
    switch (entry->popup->GetViewStatus()) {
        case ViewStatus::DidDisAppear:
            didNotices();
            PopupLifeCircleFinish(entry);
            break;
        case ViewStatus::WillDisappear:
            didNotices();
            laterFinishPopup_.push_back(entry);
            break;
        default: {
            std::weak_ptr<Entry> weakEntry = entry;
            std::weak_ptr<PopupManager*> self = self_;
            entry->popup->HideView(true, !toReveal, [self, weakEntry, didNotices] {
                auto manager = self.lock();
                if (!manager) return;
                didNotices();
                if (EntryPtr closed = weakEntry.lock()) (*manager)->PopupLifeCircleFinish(closed);
            });
            break;
        }
    }

    // Hooks run during the hide may have opened or closed popups, so the one below is shown again
    // only if it is still on top and not already visible.
    if (toReveal && toReveal->IsAlive() && !popupStack_.empty() && popupStack_.back() == toReveal &&
        toReveal->popup->GetViewStatus() != ViewStatus::DidAppear)
        toReveal->popup->ShowView(false, false, nullptr);
    ResetMaskLayers();
}

// Finish and the close action may destroy the popup, so its life is checked after each. An
// exception from the close action is logged and does not keep the popup from being pooled or
// destroyed.
void PopupManager::PopupLifeCircleFinish(const EntryPtr& entry) {
    if (!entry->IsAlive()) return;
    IPopupInternal& popup = *entry->popup;
    popup.Finish();
    if (!entry->IsAlive()) return;
    try {
        popup.InvokeCloseAction();
    } catch (...) {
        LogPopupError("Push<" + core::ShortTypeName(typeid(popup)) + "> CloseAction执行异常",
                      std::current_exception());
    }
    if (!entry->IsAlive()) return;
    // Pushed again from its own close action: it is open, not finished.
    if (InStack(entry)) return;
    if (popup.CanBeReusable()) {
        // The close action may already have put this entry back in the pool; a second copy would
        // let two pushes share one popup.
        if (std::find(popupPool_.begin(), popupPool_.end(), entry) == popupPool_.end())
            popupPool_.push_back(entry);
    } else {
        engine::Object::Destroy(popup.GetGameObject());
    }
}

// --- drawing order and input ----------------------------------------------------------------

void PopupManager::ResetSortingOrder() {
    if (popupStack_.empty()) return;
    // Numbering restarts only when the new popup is alone. Closing does not lower the counter:
    // with orders 1, 2 and 3 in use, closing the third and pushing another gives 4, which is still
    // above those that remain.
    if (popupStack_.size() == 1) curTopLayerOrder_ = OriginalLayerOrder;
    curTopLayerOrder_ += 1;
    Entry& top = *popupStack_.back();
    engine::GameObject* root = top.popup->GetGameObject();
    if (!root) return;
    // A root without a canvas of its own gets one that sorts on its own, as a sorting group.
    auto* rootCanvas = root->GetComponent<Canvas>();
    if (!rootCanvas) rootCanvas = root->AddComponent<Canvas>();
    rootCanvas->SetOverrideSorting(true);
    rootCanvas->SetSortingLayerName(UiSortingLayer);
    rootCanvas->SetSortingOrder(curTopLayerOrder_);
    for (auto* canvas : root->GetComponentsInChildren<Canvas>(true)) {
        if (canvas == rootCanvas) continue;
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName(UiSortingLayer);
        const bool known = std::any_of(top.innerCanvases.begin(), top.innerCanvases.end(),
                                       [canvas](const engine::Ref<Canvas>& c) { return c.Get() == canvas; });
        // Canvases that would draw below the root are remembered and follow its order from then
        // on, while higher ones keep their own. On a push with order 1, a canvas at 0 is raised to
        // 1 and one at 3 stays; if the popup is reused at order 5, both become 5.
        if (!known && canvas->SortingOrder() < curTopLayerOrder_) top.innerCanvases.emplace_back(canvas);
    }
    // Destroyed canvases must go before the next loop, which dereferences each Ref without a
    // check.
    std::erase_if(top.innerCanvases, [](const engine::Ref<Canvas>& c) { return !c; });
    for (auto& canvas : top.innerCanvases) canvas.Get()->SetSortingOrder(curTopLayerOrder_);
}

// Touches only the top two entries. After a push this moves input from the old top to the new one;
// after a pop the uncovered popup gets it back.
void PopupManager::ResetMaskLayers() {
    if (popupStack_.empty()) return;
    SetMaskLayer(*popupStack_.back(), InputLayer::Default);
    if (popupStack_.size() >= 2)
        SetMaskLayer(*popupStack_[popupStack_.size() - 2], InputLayer::IgnoreRaycast);
}

void PopupManager::SetMaskLayer(Entry& entry, InputLayer layer) {
    // An unchanged layer skips the walk over the popup's children. A new entry starts as Unset, so
    // its first call goes through.
    if (!entry.IsAlive() || entry.layer == layer) return;
    entry.layer = layer;
    engine::GameObject* root = entry.popup->GetGameObject();
    if (!root) return;
    // The engine has no object layers: a popup off the input layer has its hit-testers off.
    for (auto* raycaster : root->GetComponentsInChildren<engine::ui::GraphicRaycaster>(true))
        raycaster->SetEnabled(layer == InputLayer::Default);
}

// --- queries --------------------------------------------------------------------------------

int PopupManager::PopupCount() const {
    // This query is const and cannot drop dead entries, so it counts only those still alive.
    return static_cast<int>(std::count_if(popupStack_.begin(), popupStack_.end(),
                                          [](const EntryPtr& e) { return e->IsAlive(); }));
}

std::vector<IPopup*> PopupManager::Stack() const {
    std::vector<IPopup*> out;
    for (const EntryPtr& e : popupStack_)
        if (e->IsAlive()) out.push_back(e->popup);
    return out;
}

std::size_t PopupManager::PoolCount() const {
    return static_cast<std::size_t>(
        std::count_if(popupPool_.begin(), popupPool_.end(), [](const EntryPtr& e) { return e->IsAlive(); }));
}

// A popup that has left the stack but is still hiding is in neither list and gives Unset.
InputLayer PopupManager::LayerOf(const IPopup& popup) const {
    for (const auto* list : {&popupStack_, &popupPool_})
        for (const EntryPtr& e : *list)
            if (e->IsAlive() && e->popup == &popup) return e->layer;
    return InputLayer::Unset;
}

PopupManager::EntryPtr PopupManager::FindInStack(const IPopup& popup) const {
    for (auto it = popupStack_.rbegin(); it != popupStack_.rend(); ++it)
        if ((*it)->IsAlive() && (*it)->popup == &popup) return *it;
    return nullptr;
}

bool PopupManager::InStack(const EntryPtr& entry) const {
    // Compares entries, not popup pointers, so it also works for an entry whose popup has been
    // destroyed.
    return std::find(popupStack_.begin(), popupStack_.end(), entry) != popupStack_.end();
}

// Erases from all three lists, which invalidates iterators into them, so callers run it before
// they search.
void PopupManager::DropDead() {
    auto dead = [](const EntryPtr& e) { return !e->IsAlive(); };
    std::erase_if(popupStack_, dead);
    std::erase_if(popupPool_, dead);
    std::erase_if(laterFinishPopup_, dead);
}

// --- listeners ------------------------------------------------------------------------------

void PopupManager::AddPopupBeenPushedListener(PopupListener listener) {
    if (listener) pushPopupListener_.push_back(std::move(listener));
}

void PopupManager::AddPopupWillBePopListener(PopupListener listener) {
    if (listener) popPopupListener_.push_back(std::move(listener));
}

void PopupManager::RemovePopupBeenPushedListener(const PopupListener& listener) {
    // Removes one match per call; a listener added twice has to be removed twice.
    auto found = std::find(pushPopupListener_.begin(), pushPopupListener_.end(), listener);
    if (found != pushPopupListener_.end()) pushPopupListener_.erase(found);
}

void PopupManager::RemovePopupWillBePopListener(const PopupListener& listener) {
    auto found = std::find(popPopupListener_.begin(), popPopupListener_.end(), listener);
    if (found != popPopupListener_.end()) popPopupListener_.erase(found);
}

void PopupManager::Tell(const std::vector<PopupListener>& listeners, IPopup& popup) {
    // Listeners may add or remove listeners while being called. On this copy, one removed midway
    // is still called this time, and one added waits for the next event.
    const std::vector<PopupListener> now = listeners;
    for (const PopupListener& listener : now) {
        try {
            listener(popup);
        } catch (...) {
            LogPopupError("PopupManager listener", std::current_exception());
        }
    }
}

}  // namespace Corvane::Home::Popup
