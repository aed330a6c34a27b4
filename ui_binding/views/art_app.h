#pragma once
// A view package's app: its view services by interface (act, language, asset service) and the
// link to the app-wide data. Default is the shared app; each package's own app derives from
// ArtApp with a static Instance.
//
//   auto app = ArtCore::ArtApp::Default();
//   app->SetService<ArtCore::IArtActService>(myActs);
//   app->GetService<ArtCore::IArtActService>();   // myActs
//
// The first use of ArtApp registers the logic interceptor that hands an open context to every
// view opened under a logic in it. Main thread only.
#include <map>
#include <memory>
#include <typeindex>

#include "ui_binding/views/i_art_prefab.h"

namespace ArtCore {

class ArtApp : public IArtApp, public virtual IArtTarget<> {
public:
    ArtApp();

    static std::shared_ptr<ArtApp> Default();

    using IArtApp::GetService;
    using IArtApp::SetService;
    std::shared_ptr<IArtService> GetService(std::type_index type) const override;
    void SetService(std::type_index type, std::shared_ptr<IArtService> service) override;
    std::shared_ptr<IDataObserver> Data() const override;
    bool OnWillAction(IArtPrefab& view, const ContextPtr& context, const Logic::Ui::Event& event) override;
    void OnDidAction(IArtPrefab& view, const ContextPtr& context, const Logic::Ui::Event& event) override;

    // Tests: a fresh shared app, and the interceptor registered again (the logic tests' reset
    // drops every interceptor).
    static void ResetForTests();

private:
    std::map<std::type_index, std::shared_ptr<IArtService>> _serviceSet;
};

// Hands the open context to every view opened in one; never takes a close over.
class ArtAppUiLogicInterceptor final : public Logic::Ui::IUiLogicInterceptor {
public:
    bool OnPrefabWillOpen(Logic::Ui::UiLogic*, const ContextPtr&, const Logic::Ui::Event&) override {
        return true;
    }
    void OnPrefabDidOpen(Logic::Ui::UiLogic* logic, const ContextPtr& context,
                         engine::GameObject& view) override;
    void OnPrefabDidLoad(Logic::Ui::UiLogic*, const ContextPtr&, engine::GameObject&) override {}
    bool OnPrefabWillClose(Logic::Ui::UiLogic*, const ContextPtr&, engine::GameObject&) override {
        return false;
    }
    bool OnWillAction(Logic::Ui::UiLogic&, const ContextPtr&, const Logic::Ui::Event&) override {
        return true;
    }
    void OnDidAction(Logic::Ui::UiLogic&, const ContextPtr&, const Logic::Ui::Event&) override {}
};

}  // namespace ArtCore
