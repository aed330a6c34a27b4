#pragma once
// The ball blitz module's asset "Packages/zur.activity.ball.blitz/Assets/Zur/DivoVaruv.prefab":
// its script, and the launch behaviour that opens it under the bootstrap root, where the home,
// the retention popup and the module's own pieces find its behaviours. A failure is logged
// ("Launch ZurActivityDivoVaruv Failed") and the launch goes on.
#include <memory>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "modules/app/launch/i_zur_launch.h"
#include "modules/app/launch/zur_launch_module.h"
#include "modules/app/open/zur_logic_script.h"

namespace ZurActivityDivoVaruv {

inline constexpr const char* PackageName = "zur.activity.ball.blitz";

// The asset's script: the behaviours beside it do the work once they start.
class DivoVaruvLogicScript final : public engine::Behaviour, public Zur::IZurLogicScript<> {
public:
    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;
};

class ZurActivityDivoVaruvLaunchModule final : public engine::Behaviour, public Zur::IZurLaunch {
public:
    static constexpr const char* AssetPath = "Packages/zur.activity.ball.blitz/Assets/Zur/DivoVaruv.prefab";
    static constexpr const char* LaunchFailed = "Launch ZurActivityDivoVaruv Failed";

    engine::Routine DoZurLaunchCoroutine(engine::Transform* parent) override;
    engine::Routine OnZurWillZurDestroy() override;

private:
    engine::Ref<engine::GameObject> module_;
};

Zur::ZurLaunchType LaunchType();

// The module's behaviours, known to view assets by their names. Once.
void RegisterDivoVaruvComponents();

}  // namespace ZurActivityDivoVaruv
