#pragma once
// What the device changed since the server last held its tree survives a sync: a three-way
// merge of the server's copy with the local tree against the tree the server is known to hold
// (the last upload it took, or the last copy synced from it).
//
//   KeepLocalGains(serverCopy.Root, localRoot, base, levelField);
//
// Every member the device left as it was in `base` keeps the server's value; every member it
// changed keeps the local value in `server`. Singular messages are compared member by member,
// maps entry by entry, lists whole. `serverWins` (the level, which decides that the server is
// ahead) always keeps the server's value.
#include <google/protobuf/message.h>

namespace AccSys {

void KeepLocalGains(google::protobuf::Message& server, const google::protobuf::Message& local,
                    const google::protobuf::Message& base,
                    const google::protobuf::FieldDescriptor* serverWins);

}  // namespace AccSys
