#include "core/component/router_behaviour.h"

#include <memory>

#include "core/component/router.h"

namespace RouterCore {

void RouterBehaviour::Awake() {
    auto router = std::make_shared<Router>();
    Router::Root().Use(alias, router);
    OnRouter(*router);
}

}  // namespace RouterCore
