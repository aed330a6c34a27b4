#pragma once
// The launch behaviour of the piggy bank module: opens its module asset under the module parent,
// whose components then keep the bank; a failure is logged ("Launch ZurActivityPiggyBank
// Failed") and the launch goes on.
#include <memory>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "modules/app/launch/i_zur_launch.h"
#include "modules/app/launch/zur_launch_module.h"
#include "modules/app/open/zur_logic_script.h"

namespace ZurActivityPiggyBank {

// The module asset's script: the components beside it do the work once they start.
class ActivityPiggyBankLogicScript final : public engine::Behaviour, public Zur::IZurLogicScript<> {
public:
    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;
};

class ZurActivityPiggyBankLaunchModule final : public engine::Behaviour, public Zur::IZurLaunch {
public:
    static constexpr const char* AssetPath =
        "Packages/zur.activity.piggy.bank/Assets/Prefab/ActivityPiggyBank.prefab";
    static constexpr const char* LaunchFailed = "Launch ZurActivityPiggyBank Failed";

    engine::Routine DoZurLaunchCoroutine(engine::Transform* parent) override;
    engine::Routine OnZurWillZurDestroy() override;

private:
    engine::Ref<engine::GameObject> module_;
};

Zur::ZurLaunchType LaunchType();

}  // namespace ZurActivityPiggyBank
