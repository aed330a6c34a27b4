#pragma once
// The process-wide state of the game-server layer: the held user info, the link's network state
// and the hooks that fill the data of uploaded events.
//
// Any thread may read; the state changes on the main thread, where the root events are emitted.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "net/gs/gs_user_info.h"

namespace Logic::Gs {

class Gs {
public:
    static constexpr const char* Pattern = "gs://";
    static constexpr const char* NetworkStateNone = "none";
    static constexpr const char* NetworkStateOpen = "open";
    static constexpr const char* NetworkStateClose = "close";
    // Root events: the network state changed; a check-in arrived while no user info was held
    // (the layer has just made one from it).
    static constexpr const char* EventNetwork = "gs.network";
    static constexpr const char* EventNewUser = "gs.newuser";

    // Takes an event's data before it is queued for upload.
    using EventDataSetter = std::function<void(const Object& data)>;

    Gs() = delete;

    // Null until one is loaded or made at the first check-in.
    static std::shared_ptr<GsUserInfo> GetUserInfo();
    static void SetUserInfo(std::shared_ptr<GsUserInfo> info);

    // "none" until the link reports; the link sets "open" or "close".
    static std::string GetNetworkState();
    // Main thread. A change of state raises EventNetwork (no data) on the published boot.
    static void SetNetworkState(const std::string& state);

    static void AddEventDataSetter(EventDataSetter setter);
    static std::vector<EventDataSetter> EventDataSetters();

    // Tests only: no user info, state "none", no setters.
    static void ResetForTests();
};

}  // namespace Logic::Gs
