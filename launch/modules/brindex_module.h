/*
 * Declares a launch module whose coroutine returns before its work is done, so what the later
 * completion needs is held in members.
 */
#pragma once
// Starts the remote configuration and ends when it calls back (applied, or at its time-out).
#include <memory>
#include <string>

#include "launch/framework/manager/launch_module_base.h"
#include "remote_config/brindex/ab_audience_provider.h"
#include "state/config/raw_meta.h"

namespace Basic::Launch {

class BrindexModule final : public LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "Brindex";
    using AudienceProvider = ::Infrastructure::Brindex::ArchCode::Brindex::IAbAudienceProvider;

    BrindexModule(Corvane::Config::CsvMapper configTables, Corvane::Config::CsvMapper cmsTables,
                  std::shared_ptr<AudienceProvider> abAudienceProvider);

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(LaunchModuleFinishCallback callback) override;

private:
    Corvane::Config::CsvMapper _configTables;
    Corvane::Config::CsvMapper _cmsTables;
    std::shared_ptr<AudienceProvider> _abAudienceProvider;
    // A member because Finish runs from a callback that may come after DoLaunchCoroutine has
    // returned.
    LaunchModuleFinishCallback callback_;
    // A liveness token whose value is never read: it goes away with the module, and the weak copy
    // held by the pending callback then reads as expired.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Basic::Launch
