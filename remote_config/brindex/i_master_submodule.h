#pragma once
// A data source of the remote configuration (config tables, CMS tables, AB tests, the
// conservative override) as the facade starts it.
#include <cstdint>
#include <functional>

namespace Infrastructure::Brindex::ArchCode::Brindex {

// What a sub-module reports when its start ends; also the value kept in the update-code
// preferences of the table managers.
enum class InitStatus : std::int32_t {
    Unknown = -1,          // not reported yet
    Fail = 0,              // a request is running, or the last one failed
    SuccessNotUpdate = 1,  // current data, nothing new
    SuccessUpdated = 2,    // new data is waiting to be applied
};

class IMasterSubmodule {
public:
    using FinishAction = std::function<void(InitStatus)>;

    virtual ~IMasterSubmodule() = default;

    // Starts the sub-module; `finishAction` receives its status once, on the main thread,
    // possibly before Init returns.
    virtual void Init(bool isFirstInstall, bool isUpgradeUser, bool dontUpdate,
                      FinishAction finishAction) = 0;
    // Called once start-up has finished; starts the work meant for the next start.
    virtual void XmInitFinished() = 0;
};

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
