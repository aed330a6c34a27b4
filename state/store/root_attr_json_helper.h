#pragma once
// The player state as it travels to and from the game server: the tree in its JSON upload form,
// with the activity records packed as bytes and the feature modules' data kept outside the store.
//
//   UploadRootAttr upload{*Durnel::RootAttr(), {}, RootAttrJsonHelper::LiveZur()};
//   RootAttrJsonHelper::GetCompoundedRootAttr(upload);
//   std::string body = RootAttrJsonHelper::ToJson(upload);
//
//   UploadRootAttr server = RootAttrJsonHelper::FromJson(reply);   // throws on a malformed form
//   RootAttrJsonHelper::ReCompoundRemoteRootAttr(server);
//
// The form holds the sections under their property names; `currency`, `prop`, `activity` and
// the story's older `progress` are left out, so they arrive with their defaults. Maps are
// objects keyed by their keys' text, bytes are Base64 text. Main thread only.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/logic/object.h"
#include "state/store/root_attr.pb.h"

namespace Corvane::ServerData {

// A form that does not read: broken JSON, a member of the wrong kind, a number out of range,
// bytes that are not Base64 or not an activity record.
class RootAttrFormException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game root with the members that only travel.
struct UploadRootAttr {
    Attributes::RootAttr Root;
    // Activity type number -> the protobuf bytes of its activity record.
    std::map<std::int32_t, std::string> activityV1Dict;
    // The feature modules' data kept outside the store; null when none.
    Logic::Object zur;
};

class RootAttrJsonHelper {
public:
    RootAttrJsonHelper() = delete;

    // The deepest a form may nest its objects and lists; writing one back recurses per level.
    static constexpr int kMaxFormNesting = 128;

    // Replaces activityV1Dict by the bytes of every record of `activity.activity_records`.
    static UploadRootAttr& GetCompoundedRootAttr(UploadRootAttr& originRootAttr);
    // Stores every entry of activityV1Dict as a record of `activity.activity_records`, replacing
    // one of the same key. Bytes that are not a record throw, leaving the records as they were.
    static UploadRootAttr& ReCompoundRemoteRootAttr(UploadRootAttr& remoteRootAttr);

    // The upload form.
    static std::string ToJson(const UploadRootAttr& rootAttr);
    // A server copy: a new root with every section at its defaults, then the form's members.
    // Unknown members are skipped; a text member that is null stays unset (none).
    static UploadRootAttr FromJson(std::string_view json);

    // The live root's feature-module data: set by the account sync before an upload and by a
    // merge of a server copy that carries some.
    static const Logic::Object& LiveZur();
    static void SetLiveZur(Logic::Object zur);
};

}  // namespace Corvane::ServerData
