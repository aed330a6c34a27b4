#include "net/gs/gs_service.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/logic/logic_exception.h"
#include "core/regex.h"

namespace Logic::Gs {
namespace {

engine::Routine Refuse(Pb::ResultCallback onResult, std::exception_ptr error) {
    onResult(Object(), std::move(error));
    co_return;
}

}  // namespace

GsService::GsService(std::unique_ptr<GsWsClient> gsClient, CommonData getCommonData)
    : client_(std::move(gsClient)) {
    if (!client_) throw std::invalid_argument("GsService: no game-server client");
    // The handler may outlive the service in a pending request: it keeps its own copy.
    Use(core::Regex("^/"),
        [common = std::move(getCommonData)](std::shared_ptr<Pb::IContext> ctx, const std::string& uri,
                                            const Object&, Pb::ResultCallback onResult) {
            std::exception_ptr error;
            try {
                if (common) common(ctx);
                throw LogicException("gs: no link to the game server: " + uri, GsWsClient::ErrnoNotConnected);
            } catch (...) {
                error = std::current_exception();
            }
            return Refuse(std::move(onResult), std::move(error));
        });
}

}  // namespace Logic::Gs
