#pragma once
// A way to the game server: one request by path of the request table, answered with a dictionary
// or an error (a LogicException carrying the error number).
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "core/logic/object.h"
#include "core/logic/pb/context.h"
#include "engine/routine.h"

namespace Logic::Gs {

class IGsClient {
public:
    // Exactly one of the two is set: the answer, or the error.
    using Result = std::function<void(std::shared_ptr<Dictionary> answer, std::exception_ptr error)>;

    virtual ~IGsClient() = default;
    // Ends by calling `result` once.
    virtual engine::Routine Send(std::shared_ptr<Pb::IContext> ctx, std::string path, Dictionary data,
                                 Result result) = 0;
};

}  // namespace Logic::Gs
