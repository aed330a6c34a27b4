/*
 * Mounts a router under the alias on awakening and unmounts it on destruction.
 */
#include "core/component/router_behaviour.h"

#include <memory>

#include "core/component/router.h"

namespace RouterCore {

void RouterBehaviour::Awake() {
    auto router = std::make_shared<Router>();
    Router::Root().Use(alias, router);
    mounted_ = router;
    OnRouter(*router);
}

void RouterBehaviour::OnDestroy() {
    // Null when Awake never ran or the router is already unmounted.
    if (!mounted_) return;
    Router::Root().Unmount(*mounted_);
    mounted_.reset();
}

}  // namespace RouterCore
