#include "shop/offers/piggy_bank/piggy_bank_launch.h"

#include <utility>

#include "engine/ui/view/component_registry.h"
#include "modules/host/launch/zur_module_open.h"

namespace ZurActivityPiggyBank {

engine::Routine ActivityPiggyBankLogicScript::Open(std::shared_ptr<Zur::IZurLogicContext>, Logic::Object) {
    co_return;
}

engine::Routine ZurActivityPiggyBankLaunchModule::DoZurLaunchCoroutine(engine::Transform* parent) {
    auto opened = std::make_shared<bool>(false);
    engine::Routine open = Corvane::Launch::Modules::OpenLaunchModule<ActivityPiggyBankLogicScript>(
        "ZurActivityPiggyBank.Launch", AssetPath, Logic::Object{}, parent, LaunchFailed, opened);
    co_yield std::move(open);
}

engine::Routine ZurActivityPiggyBankLaunchModule::OnZurWillZurDestroy() {
    co_yield engine::NextFrame;
}

Zur::ZurLaunchType LaunchType() {
    return Zur::ZurLaunchType::Of<ZurActivityPiggyBankLaunchModule>("ZurActivityPiggyBankLaunchModule");
}

}  // namespace ZurActivityPiggyBank
