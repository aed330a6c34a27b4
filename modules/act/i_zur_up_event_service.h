#pragma once
// Where scripts send their analytics-style up events ("zur://service/UpEvent/NAME"); the game
// provides the service as a component under the bootstrap root. Main thread only.
#include <memory>
#include <string>

#include "core/component/i_router.h"
#include "core/logic/object.h"
#include "core/regex.h"
#include "engine/routine.h"

namespace Zur {

class IZurUpEventService {
public:
    virtual ~IZurUpEventService() = default;
    virtual void UpEvent(const std::string& eventName, const Logic::Dictionary& data) = 0;

    // The first such component under the bootstrap root (active ones only), kept while it
    // lives; null when there is none, and then looked for again on the next call.
    static IZurUpEventService* GetInstance();

    // "^zur://service/UpEvent/(.+)"
    static const core::Regex& PatternOnUpEvent();
    // Puts OnUpEvent on the shared component router.
    static void Use();
    // Hands the event named by the address, with the routed data as a dictionary, to the
    // service; answers only a failure: an address the pattern does not match.
    static engine::Routine OnUpEvent(std::shared_ptr<RouterCore::IRouterContext> ctx, std::string uri,
                                     Logic::Object data, RouterCore::ResultCallback onResult);

    // Tests: forgets the kept service.
    static void ResetForTests();
};

}  // namespace Zur
