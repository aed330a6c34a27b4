#pragma once
// The launch behaviours of the two activity support modules: the bot data module ("ZurBot",
// opponents for the events built as feature modules) and the activity report module
// ("ZurActivityReport", the report acts as analytics events). Each opens its module asset under
// the module parent; opening makes the module's view, which subscribes itself.
#include "engine/behaviour.h"
#include "modules/app/launch/i_zur_launch.h"

namespace Corvane::Launch::Modules {

class ZurBotLaunchModule final : public engine::Behaviour, public ::Zur::IZurLaunch {
public:
    engine::Routine DoZurLaunchCoroutine(engine::Transform* parent) override;
    engine::Routine OnZurWillZurDestroy() override;
};

class ZurActivityReportLaunchModule final : public engine::Behaviour, public ::Zur::IZurLaunch {
public:
    engine::Routine DoZurLaunchCoroutine(engine::Transform* parent) override;
    engine::Routine OnZurWillZurDestroy() override;
};

}  // namespace Corvane::Launch::Modules
