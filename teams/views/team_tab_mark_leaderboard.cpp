#include "teams/views/team_tab_mark_leaderboard.h"

#include "engine/ref.h"

namespace Teams {

namespace {

// Reads null once the mark is destroyed.
engine::Ref<TeamTabMarkLeaderboard>& Last() {
    static engine::Ref<TeamTabMarkLeaderboard> last;
    return last;
}

}  // namespace

TeamTabMarkLeaderboard* TeamTabMarkLeaderboard::Instance() {
    return Last().Get();
}

void TeamTabMarkLeaderboard::Init() {
    Last() = this;
}

}  // namespace Teams
