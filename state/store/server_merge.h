#pragma once
// Takes a server copy of the player state into the live tree.
//
//   UploadRootAttr server = RootAttrJsonHelper::FromJson(reply);
//   RootAttrJsonHelper::ReCompoundRemoteRootAttr(server);
//   ServerMerge::UpdateDurnelRootAttr(server);   // throws when the copy is refused
//
// The copy is merged into a copy of the live tree first: numbers, booleans and texts that differ
// are taken over, maps and lists are taken over whole, and every value taken from the server is
// checked as a local change would be (leaf ranges; no negative counts, lives or times). Only a
// copy that passes is swapped in: its changes are made as one tracked scope on the live tree,
// which keeps its identity; the load hook runs, a save with the reason "SyncServer" is forced,
// the observers of the changed leaves hear "SyncServer", and the asset observers of every count
// that the server copy changed are told. A refused copy, or a load hook that fails, changes
// nothing. Main thread only.
#include <stdexcept>

#include "state/store/root_attr_json_helper.h"

namespace Corvane::ServerData {

// A server copy that was refused; the live tree is as it was.
class ServerMergeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ServerMerge {
public:
    ServerMerge() = delete;

    static constexpr const char* KSyncServer = "SyncServer";

    // std::logic_error before the store has started.
    static void UpdateDurnelRootAttr(const UploadRootAttr& serverRootAttr);
};

}  // namespace Corvane::ServerData
