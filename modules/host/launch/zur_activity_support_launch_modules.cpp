/*
 * Launches the bot data and activity report modules by handing each asset path to
 * OpenLaunchModule, which logs a failed open instead of throwing it on. Both pass a
 * default-constructed data object and a null `opened` flag, so neither learns here whether its
 * module opened.
 */
#include "modules/host/launch/zur_activity_support_launch_modules.h"

#include "activities/pvp/bot_data_logic.h"
#include "activities/report/zur_activity_reporter.h"
#include "modules/host/launch/zur_module_open.h"

namespace Corvane::Launch::Modules {

engine::Routine ZurBotLaunchModule::DoZurLaunchCoroutine(engine::Transform* parent) {
    co_yield OpenLaunchModule<ZurActivityBot::BotDataLogic>(
        "ZurBot.Launch", ZurActivityBot::BotDataLogic::AssetPath, Logic::Object(), parent,
        "Launch ZurBot Failed", nullptr);
}

engine::Routine ZurBotLaunchModule::OnZurWillZurDestroy() {
    // Teardown waits one frame and releases nothing itself.
    co_yield engine::NextFrame;
}

engine::Routine ZurActivityReportLaunchModule::DoZurLaunchCoroutine(engine::Transform* parent) {
    co_yield OpenLaunchModule<ZurActivityReport::ZurActivityReporter>(
        "ZurActivityReport.Launch", ZurActivityReport::ZurActivityReporter::AssetPath, Logic::Object(),
        parent, "Launch ZurActivityReport Failed", nullptr);
}

engine::Routine ZurActivityReportLaunchModule::OnZurWillZurDestroy() {
    co_yield engine::NextFrame;
}

}  // namespace Corvane::Launch::Modules
