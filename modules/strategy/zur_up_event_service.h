#pragma once
// The game's up-event service: analytics events that modules and scripts raise (through
// "zur://service/UpEvent/NAME") go to the log collector; "fatal_error" with "msg" and
// "fatal_level" goes to the error log, tagged "LuaFatal" when the message starts with it.
// While it lives it also turns the four task acts of the PvE activities into events.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "engine/behaviour.h"
#include "modules/act/i_zur_up_event_service.h"
#include "modules/app/zur_service.h"

namespace Corvane::AppBootstrap {

class ZurUpEventService : public engine::Behaviour,
                          public Zur::IZurUpEventService,
                          public virtual Zur::IZurService {
public:
    void UpEvent(const std::string& eventName, const Logic::Dictionary& data) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::function<void()>> _onCancelList;
};

}  // namespace Corvane::AppBootstrap
