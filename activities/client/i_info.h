#pragma once
// A client activity's info as its race parts read it: its state, meta, current loop window and
// join count, and the callbacks told of each of its updates.
#include <cstdint>
#include <optional>
#include <string>

#include "activities/activity_zur_helper.h"
#include "activities/client/activity_core_types.h"
#include "core/delegate.h"
#include "state/rules/activity_loop_info.h"

namespace ActivityCore::Core::Interface {

class IInfo {
public:
    using UpdateCallback = core::Delegate<void(Enum::ActivityUpdateSource)>;
    virtual ~IInfo() = default;
    virtual Corvane::Activities::ActivityState GetState() const = 0;
    virtual std::int32_t ActivityId() const = 0;
    virtual const std::string& Name() const = 0;
    virtual std::int32_t Classic() const = 0;
    virtual bool IsSwitchOnByServer() const = 0;
    // The current loop's window; none outside a loop.
    virtual std::optional<Corvane::ServerData::Requests::ActivityRelated::Data::LoopInfo> GetLoopInfo()
        const = 0;
    // Finished loops + 1.
    virtual std::int32_t GetRepeatJoinCount() const = 0;
    virtual void AddUpdateCallback(const UpdateCallback& callback) = 0;
    virtual void RemoveUpdateCallback(const UpdateCallback& callback) = 0;
};

}  // namespace ActivityCore::Core::Interface
