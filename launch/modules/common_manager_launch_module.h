#pragma once
// The game-wide managers that later modules and every screen use. So far: the texts (the
// language manager reads the client configuration's text table, and the views' language
// service and "lang" converter answer from it) and the views' data-format evaluator. Each step
// is guarded on its own, so one failing manager never keeps the others from starting; the
// module always ends in its first step, in success.
#include <functional>
#include <string>

#include "launch/manager/launch_module_base.h"

namespace Corvane::Launch {

class CommonManagerLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "CommonManager";

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;

    // Runs one step; what it throws is logged ("冷启动异常：" and the step's name, "Launch",
    // "P0") and swallowed.
    static void SafelyDoAction(const std::string& name, const std::function<void()>& action);

    // The language manager's text table is the client configuration's "cms_language", read when
    // it asks; the views' language service becomes an ArtLanguageService.
    static void InitLanguage();
    // The bindings' "DataFormat" evaluator under the bootstrap root, unless one is there.
    static void InitDataFormatEvaluate();
};

}  // namespace Corvane::Launch
