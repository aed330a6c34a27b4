/*
 * Both routines finish at once without yielding, so launch and teardown pass straight through.
 */
#include "activities/zur_activity_launcher_stand_in.h"

namespace Corvane::Activities {

engine::Routine ZurActivityLauncherStandIn::DoZurLaunchCoroutine(engine::Transform*) {
    co_return;
}

engine::Routine ZurActivityLauncherStandIn::OnZurWillZurDestroy() {
    co_return;
}

}  // namespace Corvane::Activities
