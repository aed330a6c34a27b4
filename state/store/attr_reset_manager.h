#pragma once
// The daily reset: leaves marked can_reset are reset once per calendar day (local time). A
// resettable leaf has companions registered for its section type: its period in days and its
// reset step; its last reset is kept in the section's int64 field leaf + "_Reset_Last_Date"
// (seconds since 1970 of the end of that day). "Now" is DateTimeUtils' clock, so tests move
// days by setting that clock.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/delegate.h"
#include "core/platform/date_time_utils.h"
#include "core/timer/local_date_time.h"

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace Infrastructure::Durnel::Attr {

class ResetHelper {
public:
    struct Companions {
        std::function<int()> ResetTime;                                      // period in days
        std::function<void(google::protobuf::Message& section)> ResetLogic;  // may be empty
    };
    // Registers (or replaces) the companions of leaf `leaf` of section type `section`.
    static void Register(const google::protobuf::Descriptor* section, std::string leaf,
                         Companions companions);
    static const Companions* Find(const google::protobuf::Descriptor* section, std::string_view leaf);

    // Resets the leaf when due: Since1970(today 00:00) - last >= (period - 1) days. Answers
    // whether it ran. AttrException when the section lacks the companions or the last-reset
    // field.
    static bool ResetIfDue(google::protobuf::Message& section, std::string_view leaf,
                           const QxFramework::DateTime& now);
};

class AttrResetManager {
public:
    static constexpr const char* KResetActionName = "Auto Reset Attr";

    AttrResetManager();
    ~AttrResetManager();
    AttrResetManager(const AttrResetManager&) = delete;
    AttrResetManager& operator=(const AttrResetManager&) = delete;

    // Collects the resettable leaves on the first run, resets the due ones in a tracking scope,
    // notifies, sets the day's limits and (re)registers the per-second check.
    void ResetIfNeeded();
    // The per-second check: outside today's limits it runs ResetIfNeeded.
    void TickCheck();

    const std::vector<std::string>& ResetKeyPaths() const { return _resetKeyPaths; }

private:
    void CollectResetKeyPaths();

    QxFramework::DateTime _resetPreviousLimit;
    QxFramework::DateTime _resetNextLimit;
    std::vector<std::string> _resetKeyPaths;
    bool _isInitialized = false;
    bool tickRegistered_ = false;
    // The tick callback reaches this manager only while it lives.
    std::shared_ptr<AttrResetManager*> self_;
    core::Delegate<void(core::LocalDateTime)> tick_;
};

}  // namespace Infrastructure::Durnel::Attr
