#include "shop/offers/piggy_bank/piggy_bank_launch.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/ui/view/component_registry.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/host/launch/zur_module_open.h"

namespace ZurActivityPiggyBank {

engine::Routine ActivityPiggyBankLogicScript::Open(std::shared_ptr<Zur::IZurLogicContext>, Logic::Object) {
    co_return;
}

engine::Routine ZurActivityPiggyBankLaunchModule::DoZurLaunchCoroutine(engine::Transform*) {
    // The module's plug-ins are found under the bootstrap root, as a catalog entry point's are.
    auto* root = Corvane::Assets::Bootstrap::RootObject();
    auto opened = std::make_shared<bool>(false);
    engine::Routine open = Corvane::Launch::Modules::OpenLaunchModule<ActivityPiggyBankLogicScript>(
        "ZurActivityPiggyBank.Launch", AssetPath, Logic::Object{}, root->GetTransform(), LaunchFailed,
        opened);
    co_yield std::move(open);
    if (!*opened) co_return;
    if (auto* script = root->GetComponentInChildren<ActivityPiggyBankLogicScript>(false)) {
        module_ = engine::Ref<engine::GameObject>(script->GetGameObject());
        Corvane::Assets::Bootstrap::OnEntryLoaded()(script->GetGameObject());
    }
}

engine::Routine ZurActivityPiggyBankLaunchModule::OnZurWillZurDestroy() {
    // A relaunch opens a new module: the old one goes with its launch behaviour.
    if (module_) engine::Object::Destroy(module_.Get());
    co_yield engine::NextFrame;
}

Zur::ZurLaunchType LaunchType() {
    return Zur::ZurLaunchType::Of<ZurActivityPiggyBankLaunchModule>("ZurActivityPiggyBankLaunchModule");
}

}  // namespace ZurActivityPiggyBank
