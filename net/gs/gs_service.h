#pragma once
// The "gs://" service. Stand-in until the game-server link is built: every request fails at
// once with GsWsClient::ErrnoNotConnected, as when the game server is out of reach. It still
// asks for the common request data on each call, as the real service does for every request.
//
//   boot->Use(Gs::Pattern, std::make_shared<GsService>(std::make_unique<GsWsClient>(url, magic), common));
#include <functional>
#include <memory>

#include "core/logic/object.h"
#include "core/logic/pb/context.h"
#include "core/logic/router.h"
#include "net/gs/gs_ws_client.h"

namespace Logic::Gs {

class GsService : public Router {
public:
    // The fields every request carries (device facts, app id); called once per request.
    using CommonData = std::function<Dictionary(std::shared_ptr<Pb::IContext> ctx)>;

    // Make it with std::make_shared (routers need it).
    GsService(std::unique_ptr<GsWsClient> gsClient, CommonData getCommonData);

    const GsWsClient& Client() const { return *client_; }

private:
    std::unique_ptr<GsWsClient> client_;
};

}  // namespace Logic::Gs
