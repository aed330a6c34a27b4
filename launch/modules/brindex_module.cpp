/*
 * Hands both table mappers and the audience provider to QxBrindex, then finishes the module from
 * the completion callback, not from the coroutine.
 */
#include "launch/modules/brindex_module.h"

#include <utility>

#include "remote_config/brindex/qx_brindex.h"

namespace Basic::Launch {

BrindexModule::BrindexModule(Corvane::Config::CsvMapper configTables, Corvane::Config::CsvMapper cmsTables,
                             std::shared_ptr<AudienceProvider> abAudienceProvider)
    : _configTables(std::move(configTables)),
      _cmsTables(std::move(cmsTables)),
      _abAudienceProvider(std::move(abAudienceProvider)) {}

engine::Routine BrindexModule::DoLaunchCoroutine(LaunchModuleFinishCallback callback) {
    Begin();
    callback_ = std::move(callback);
    // Whoever holds the callback may outlast this module, so it captures a weak token along with
    // this.
    std::weak_ptr<char> alive = alive_;
    ::Infrastructure::Brindex::ArchCode::Brindex::QxBrindex::Initialize(
        _configTables, _cmsTables, _abAudienceProvider, [this, alive] {
            // The token must be tested first, because State() already reads this object.
            if (alive.expired() || IsEnded(State())) return;
            Finish(callback_);
        });
    co_return;
}

}  // namespace Basic::Launch
