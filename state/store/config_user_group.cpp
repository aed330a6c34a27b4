/*
 * Keeps an atomic copy of the player's tag, so that Current answers without touching the tree.
 * Follow fills the copy, registers an observer that reads the tag again on a change, and hands
 * Current to the client configuration.
 */
#include "state/store/config_user_group.h"

#include <atomic>
#include <cstdint>
#include <string>

#include "state/config/client_config.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::ServerData {

namespace {

constexpr const char* kUserGroupTag = "usergroup.tag";

std::atomic<std::int32_t> g_group{0};

void ReadTag() {
    const Attributes::RootAttr* root = Durnel::RootAttr();
    // Without a root the group is 0, the value the copy also starts with.
    g_group.store(root ? root->usergroup().tag() : 0);
}

void OnTagChanged(const std::string&, const std::string&, const Infrastructure::Durnel::Attr::AttrValue&,
                  const Infrastructure::Durnel::Attr::AttrValue&) {
    ReadTag();
}

}  // namespace

void ConfigUserGroup::Follow() {
    ReadTag();
    // Taken out first, so that following again keeps one observer.
    Durnel::RemoveObserver(kUserGroupTag, &OnTagChanged);
    Durnel::AddObserver(kUserGroupTag, &OnTagChanged);
    Config::ClientConfig::SetCurGroupProvider(&ConfigUserGroup::Current);
}

Actions::UserGroupEnum ConfigUserGroup::Current() {
    return static_cast<Actions::UserGroupEnum>(g_group.load());
}

}  // namespace Corvane::ServerData
