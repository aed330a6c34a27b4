/*
 * Ties the game's root type to the framework's store: Init starts the store and then the user
 * group, RootAttr gives typed access to the live root, and SetupProtoHierarchy registers the reset
 * of the ad counts.
 */
#include "state/store/corvane_durnel.h"

#include <google/protobuf/descriptor.h>

#include "core/platform/file_utils.h"
#include "state/store/attr_setters.h"
#include "state/store/config_user_group.h"

namespace Corvane::ServerData {

namespace {

using Infrastructure::Durnel::Attr::ResetHelper;

// The rewarded-ad buy counts start again every day, for these ids.
void ResetRewardAdBuyTimes(google::protobuf::Message& section) {
    // The cast is unchecked; it holds because SetupProtoHierarchy registers this function for the
    // asset type.
    auto& asset = static_cast<Attributes::asset&>(section);
    // Written through SetEntry so that undo can set the counts back. An id without an entry gets
    // one at 0; ids outside the list keep theirs.
    auto& counts = *asset.mutable_reward_ad_buy_times_dict();
    for (std::int32_t id : {200, 509, 100, 508})
        Infrastructure::Durnel::Attr::SetEntry(asset, "reward_ad_buy_times_dict", counts, id, 0);
}

}  // namespace

void Durnel::Init(Infrastructure::Durnel::Config config, std::function<void()> finished) {
    Infrastructure::Durnel::Durnel::Init(std::move(config), [finished = std::move(finished)] {
        ConfigUserGroup::Follow();
        if (finished) finished();
    });
}

Attributes::RootAttr* Durnel::RootAttr() {
    google::protobuf::Message* root = Infrastructure::Durnel::DurnelInner::Instance().GameRoot();
    // The static_cast below checks nothing, so a root of another type is turned away here, with
    // null as for no root.
    if (!root || root->GetDescriptor() != Attributes::RootAttr::descriptor()) return nullptr;
    return static_cast<Attributes::RootAttr*>(root);
}

std::string Durnel::SaveFilePath() {
    return QxFramework::FileUtils::InternalPersistentDataPath() + "/" + KSaveFileName;
}

const google::protobuf::FieldDescriptor* Durnel::RootAttrType() {
    static const google::protobuf::FieldDescriptor* type =
        Attributes::RootAttr::descriptor()->file()->FindExtensionByName("corvane_root_attr");
    return type;
}

void Durnel::SetupProtoHierarchy() {
    ResetHelper::Register(Attributes::asset::descriptor(), "reward_ad_buy_times_dict",
                          {[] { return 1; }, &ResetRewardAdBuyTimes});
}

}  // namespace Corvane::ServerData
