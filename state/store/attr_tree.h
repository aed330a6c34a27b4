#pragma once
// The tree as the save file holds it: every field of the sections written (zero, false and
// empty texts included), map entries in key order, sub-types before the fields of their base.
#include <string>
#include <string_view>

#include "state/store/durnel_attr.pb.h"

namespace google::protobuf {
class Message;
}

namespace Infrastructure::Durnel::Attr {

// Gives every unset field with presence its default, so that it is written; fields marked
// omit_default and the members of a oneof stay as they are. With `createMessages` the
// message fields of `message` itself are created too (a root's sections).
void FillDefaults(google::protobuf::Message& message, bool createMessages);

// The framework root's bytes, deterministic (map entries ordered by key), every record with
// sub-types written with its sub-type first. Readers take either order.
std::string SerializeRootAttr(const RootAttr& root);
// The same for any record of the tree (an activity record on its own).
std::string SerializeRecord(const google::protobuf::Message& record);

// The root's plain bytes (map entries in any order): the cheap copy the main thread takes.
std::string SnapshotRootAttr(const RootAttr& root);
// The save file's bytes from such a copy: the same bytes as SerializeRootAttr of the root it was
// taken from. Throws AttrException when `snapshot` is no whole root.
std::string SaveBytesOfSnapshot(std::string_view snapshot);

}  // namespace Infrastructure::Durnel::Attr
