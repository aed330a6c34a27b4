#pragma once
// The client configuration's user group, taken from the player state: game values and the
// group's tables follow `usergroup.tag` from the store's load on, and every change of it.
//
//   ConfigUserGroup::Follow();   // the store does it once loaded (Corvane::ServerData::Durnel)
//
// The configuration may be read by games on threads of their own, so it reads a copy of the
// tag kept here, never the tree.
#include "state/config/user_group.h"

namespace Corvane::ServerData {

class ConfigUserGroup {
public:
    ConfigUserGroup() = delete;

    // Reads the tag now, observes it and makes this the group provider of ClientConfig. After
    // the store has loaded, main thread; again: reads the tag again.
    static void Follow();
    // The group as last read from the tag (any stored number, as the tree keeps it).
    static Actions::UserGroupEnum Current();
};

}  // namespace Corvane::ServerData
