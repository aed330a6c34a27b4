#include "ui_binding/views/art_app.h"

#include <utility>

#include "ui_binding/app.h"
#include "ui_binding/logic/ui_logic.h"

namespace ArtCore {
namespace {

struct Shared {
    Shared() { Logic::Ui::UiLogic::AddInterceptor(std::make_shared<ArtAppUiLogicInterceptor>()); }
    std::shared_ptr<ArtApp> app = std::make_shared<ArtApp>();
};

Shared& TheShared() {
    static Shared shared;
    return shared;
}

}  // namespace

ArtApp::ArtApp() = default;

std::shared_ptr<ArtApp> ArtApp::Default() {
    return TheShared().app;
}

std::shared_ptr<IArtService> ArtApp::GetService(std::type_index type) const {
    auto found = _serviceSet.find(type);
    return found == _serviceSet.end() ? nullptr : found->second;
}

void ArtApp::SetService(std::type_index type, std::shared_ptr<IArtService> service) {
    _serviceSet.insert_or_assign(type, std::move(service));
}

std::shared_ptr<IDataObserver> ArtApp::Data() const {
    return Logic::Ui::App::Data();
}

bool ArtApp::OnWillAction(IArtPrefab&, const ContextPtr&, const Logic::Ui::Event&) {
    return true;
}

void ArtApp::OnDidAction(IArtPrefab&, const ContextPtr&, const Logic::Ui::Event&) {}

void ArtApp::ResetForTests() {
    Shared& shared = TheShared();
    shared.app = std::make_shared<ArtApp>();
    Logic::Ui::UiLogic::AddInterceptor(std::make_shared<ArtAppUiLogicInterceptor>());
}

void ArtAppUiLogicInterceptor::OnPrefabDidOpen(Logic::Ui::UiLogic*, const ContextPtr& context,
                                               engine::GameObject& view) {
    auto open = std::dynamic_pointer_cast<IArtOpenContext>(context);
    if (!open) return;
    if (auto* prefab = view.GetComponent<IArtPrefab>()) prefab->OpenContext(std::move(open));
}

}  // namespace ArtCore
