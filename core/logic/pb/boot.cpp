#include "core/logic/pb/boot.h"

#include <mutex>

namespace Logic::Pb {

namespace {
// Read from any thread that posts.
std::mutex instanceLock;
std::shared_ptr<IBoot> instance;
}  // namespace

void IBoot::OnInstance(std::shared_ptr<IBoot> boot) {
    {
        std::lock_guard lock(instanceLock);
        instance.swap(boot);
    }
    // The replaced boot, if this was its last owner, goes away outside the lock.
}

std::shared_ptr<IBoot> IBoot::GetInstance() {
    std::lock_guard lock(instanceLock);
    return instance;
}

}  // namespace Logic::Pb
