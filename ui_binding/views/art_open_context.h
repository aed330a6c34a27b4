#pragma once
// ArtOpenContext: the routed context in which a flow opens views. It tracks the views opened in
// it (the newest live one is current), keeps a data tree of its own whose parent is the current
// view's data, carries the feature-module logic context of those views, and lets the flow wait
// on keys of that tree.
//
//   auto ctx = ArtCore::ArtOpenContext::Make(parentContext);
//   boot->Post(ArtCore::IArtPrefab::Open<CoinPopup>(ctx, address, {}, onOpened));
//   auto observer = ctx->On({&CoinPopup::actionOnCloseBtnClick});
//   co_yield observer->Next(onKey);   // wakes on the close button of whichever view is current
//
// When its last view closes outside a page load, the context ends: its observers get the end
// marker. Main thread only.
#include <memory>
#include <vector>

#include "core/logic/route_context.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "ui_binding/data/data_observer.h"
#include "ui_binding/views/art_key_observer.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtCore {

class ArtOpenContext : public Logic::RouteContext, public virtual IArtOpenContext {
public:
    class ArtPrefabObserver final : public ArtKeyObserver {
    public:
        static std::shared_ptr<ArtPrefabObserver> Make(ArtOpenContext& context,
                                                       std::vector<const IArtKey<>*> keys);

        // Subscribed and listed with the context; use Make.
        ArtPrefabObserver(ArtOpenContext& context, std::vector<const IArtKey<>*> keys);

    private:
        IArtPrefab* PrefabAtChange() const override;

        std::weak_ptr<ArtOpenContext> _openContext;
    };

    // Takes the router, name, trace and session of `ctx`; the root router's when `ctx` routes
    // nowhere. std::invalid_argument when there is no router at all.
    static std::shared_ptr<ArtOpenContext> Make(const std::shared_ptr<Logic::Pb::IContext>& ctx);

    std::shared_ptr<Zur::IZurLogicContext> ZurContext() const override { return ZurContext_; }
    std::shared_ptr<IDataObserver> Data() const override { return Data_; }
    IArtPrefab* CurrentPrefab() const override;
    std::vector<IArtPrefab*> GetPrefabs() override;
    std::shared_ptr<IArtPrefabObserver> On(std::vector<const IArtKey<>*> keys) override;
    void Emit(const IArtKey<>& key, const Logic::Object& value) override;
    void Emit(const IArtKey<>& key) override;
    using IArtOpenContext::Get;
    Logic::Object Get(const IArtKey<>& key) const override;
    void OpenPrefab(IArtPrefab& view) override;
    void ClosePrefab(IArtPrefab& view) override;
    void PageWillOpen(const std::shared_ptr<Logic::Ui::IUiPage>& page) override;
    void PageDidOpen(const std::shared_ptr<Logic::Ui::IUiPage>& page) override;

    ArtOpenContext(std::shared_ptr<Logic::Pb::IRouter> router, const Logic::Pb::IContext& ctx,
                   std::shared_ptr<Zur::IZurLogicContext> parentLogic);

private:
    struct Entry {
        IArtPrefab* prefab = nullptr;
        engine::Ref<engine::Component> alive;
        bool Live() const { return prefab && alive && !prefab->IsDestroyed(); }
    };
    static Entry EntryOf(IArtPrefab& view);
    void Current(IArtPrefab* view);
    void End();

    std::vector<Entry> _prefabs;
    std::shared_ptr<Zur::IZurLogicContext> ZurContext_;
    std::shared_ptr<Logic::Data::DataObserver> Data_;
    Entry CurrentPrefab_;
    bool _pageLoading = false;
    std::shared_ptr<ArtKeyObserverList> _onKeys;
};

}  // namespace ArtCore
