/*
 * Follows the views of one flow and re-parents the context's own data tree as they come and go.
 * OpenPrefab makes a view current and records it; ClosePrefab falls back to the newest live view
 * left, or ends the context if there is none and no page is loading. Emit and End both reach
 * waiting routines through the shared observer list, by queueing entries and not by calling back
 * directly.
 */
#include "ui_binding/views/art_open_context.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/logic/pb/boot.h"

namespace ArtCore {

std::shared_ptr<ArtOpenContext::ArtPrefabObserver> ArtOpenContext::ArtPrefabObserver::Make(
    ArtOpenContext& context, std::vector<const IArtKey<>*> keys) {
    auto observer = std::make_shared<ArtPrefabObserver>(context, std::move(keys));
    // Attach calls shared_from_this, which works only after make_shared has finished, so it can't
    // move into the constructor.
    observer->Attach();
    return observer;
}

ArtOpenContext::ArtPrefabObserver::ArtPrefabObserver(ArtOpenContext& context,
                                                     std::vector<const IArtKey<>*> keys)
    : ArtKeyObserver(context.Data_, std::move(keys), context._onKeys, nullptr),
      _openContext(std::dynamic_pointer_cast<ArtOpenContext>(context.shared_from_this())) {}

// Called while a change is being queued, so the entry keeps the view current then, even if another
// one is current when a routine takes it.
IArtPrefab* ArtOpenContext::ArtPrefabObserver::PrefabAtChange() const {
    auto context = _openContext.lock();
    return context ? context->CurrentPrefab() : nullptr;
}

std::shared_ptr<ArtOpenContext> ArtOpenContext::Make(const std::shared_ptr<Logic::Pb::IContext>& ctx) {
    if (!ctx) throw std::invalid_argument("ArtOpenContext: no context");
    std::shared_ptr<Logic::Pb::IRouter> router;
    if (auto route = ctx->As<Logic::Pb::IRouteContext>()) router = route->Router();
    if (!router) router = Logic::Pb::IBoot::GetInstance();
    std::shared_ptr<Zur::IZurLogicContext> parentLogic;
    // Chains the new logic context to that of an enclosing open context; any other kind of parent
    // leaves it without one.
    if (auto open = std::dynamic_pointer_cast<IArtOpenContext>(ctx)) parentLogic = open->ZurContext();
    return std::make_shared<ArtOpenContext>(std::move(router), *ctx, std::move(parentLogic));
}

ArtOpenContext::ArtOpenContext(std::shared_ptr<Logic::Pb::IRouter> router, const Logic::Pb::IContext& ctx,
                               std::shared_ptr<Zur::IZurLogicContext> parentLogic)
    : RouteContext(std::move(router), ctx.Name(), ctx.Trace(), ctx.Session()),
      ZurContext_(std::make_shared<Zur::ZurLogicContext>(std::move(parentLogic))),
      Data_(std::make_shared<Logic::Data::DataObserver>()),
      _onKeys(std::make_shared<ArtKeyObserverList>()) {}

ArtOpenContext::Entry ArtOpenContext::EntryOf(IArtPrefab& view) {
    return Entry{&view, engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(&view))};
}

IArtPrefab* ArtOpenContext::CurrentPrefab() const {
    return CurrentPrefab_.Live() ? CurrentPrefab_.prefab : nullptr;
}

// Dead entries are dropped first and the opening order is kept, so back() is the newest live view,
// as ClosePrefab expects.
std::vector<IArtPrefab*> ArtOpenContext::GetPrefabs() {
    _prefabs.erase(std::remove_if(_prefabs.begin(), _prefabs.end(), [](const Entry& e) { return !e.Live(); }),
                   _prefabs.end());
    std::vector<IArtPrefab*> views;
    for (const auto& entry : _prefabs) views.push_back(entry.prefab);
    return views;
}

std::shared_ptr<IArtPrefabObserver> ArtOpenContext::On(std::vector<const IArtKey<>*> keys) {
    return ArtPrefabObserver::Make(*this, std::move(keys));
}

void ArtOpenContext::Emit(const IArtKey<>& key, const Logic::Object& value) {
    key.Set(*Data_, value);
    Emit(key);
}

// Each listed observer gets the key, whether it watches it or not. The value is read from the tree
// here, so it must be set beforehand.
void ArtOpenContext::Emit(const IArtKey<>& key) {
    auto observers = *_onKeys;
    for (const auto& observer : observers) observer->Enqueue(&key, Data_.get());
}

Logic::Object ArtOpenContext::Get(const IArtKey<>& key) const {
    return Data_->Get(key.Keys());
}

void ArtOpenContext::Current(IArtPrefab* view) {
    CurrentPrefab_ = view ? EntryOf(*view) : Entry{};
    Data_->Parent(view ? view->Data() : nullptr);
}

void ArtOpenContext::OpenPrefab(IArtPrefab& view) {
    // The alive test matters when a new view reuses the address of a destroyed one: that view must
    // still be opened.
    if (CurrentPrefab_.prefab == &view && CurrentPrefab_.alive) return;
    if (CurrentPrefab_.prefab) Data_->Parent(nullptr);
    Current(&view);
    _prefabs.push_back(EntryOf(view));
}

void ArtOpenContext::ClosePrefab(IArtPrefab& view) {
    // Matches by address and not by Live, so a view already being destroyed is still found.
    auto same = [&view](const Entry& e) { return e.prefab == &view; };
    if (CurrentPrefab_.prefab != &view) {
        _prefabs.erase(std::remove_if(_prefabs.begin(), _prefabs.end(), same), _prefabs.end());
        return;
    }
    Data_->Parent(nullptr);
    _prefabs.erase(std::remove_if(_prefabs.begin(), _prefabs.end(), same), _prefabs.end());
    CurrentPrefab_ = Entry{};
    std::vector<IArtPrefab*> live = GetPrefabs();
    if (!live.empty()) Current(live.back());
    // During a page load the end is held back, as the coming page may bring a view; PageDidOpen
    // then decides.
    if (!CurrentPrefab_.prefab && !_pageLoading) End();
}

void ArtOpenContext::PageWillOpen(const std::shared_ptr<Logic::Ui::IUiPage>&) {
    _pageLoading = true;
}

void ArtOpenContext::PageDidOpen(const std::shared_ptr<Logic::Ui::IUiPage>&) {
    // Without a load under way this does nothing, so a repeated call queues no second end marker.
    if (!_pageLoading) return;
    _pageLoading = false;
    if (!CurrentPrefab()) End();
}

void ArtOpenContext::End() {
    auto observers = *_onKeys;
    for (const auto& observer : observers) observer->EnqueueEnd();
}

}  // namespace ArtCore
