#pragma once
// The act bus as a component of the bootstrap root object, where the whole game finds it.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/regex.h"
#include "engine/behaviour.h"
#include "modules/act/i_zur_act_service.h"

namespace Zur {

class ZurActService : public engine::Behaviour, public IZurActService {
public:
    ZurActService();

    engine::Routine WaitForNamedAct(std::string actName, Logic::Object data,
                                    std::shared_ptr<IZurContext> ctx) override;
    Unsubscribe OnName(std::string actName, ActHandler handler) override;
    Unsubscribe OnPattern(core::Regex pattern, ActHandler handler) override;

private:
    using HandlerPtr = std::shared_ptr<const ActHandler>;
    // Shared with the unsubscribe actions and running dispatches, which may outlive the
    // component.
    struct Handlers {
        std::map<std::string, std::vector<HandlerPtr>, std::less<>> onActionSet;
        std::vector<std::pair<core::Regex, HandlerPtr>> onActionByRegex;
        std::vector<HandlerPtr> Select(const std::string& actName) const;
    };

    static engine::Routine Dispatch(std::shared_ptr<const Handlers> handlers, std::string actName,
                                    Logic::Object data, std::shared_ptr<IZurContext> ctx);

    std::shared_ptr<Handlers> handlers_;
};

}  // namespace Zur
