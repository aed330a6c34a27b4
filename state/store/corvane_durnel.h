#pragma once
// The game's side of the attribute store: its root RootAttr (sub-type 10000 of the framework
// root) with typed access to the sections, the reset companions of its sections, and the save
// file's name.
//
//   Corvane::ServerData::Durnel::SetupProtoHierarchy();           // once, before Init
//   auto* root = Corvane::ServerData::Durnel::RootAttr();           // null before Init
//   int level = root->level().current_level();
#include <cstdint>
#include <functional>
#include <string>

#include "state/store/durnel.h"
#include "state/store/root_attr.pb.h"

namespace Corvane::ServerData {

namespace Attributes {

enum class LevelState : std::int32_t { NotPlayYet = 0, Playing = 1, LevelFailed = 2 };
enum class LifeState : std::int32_t { Full = 0, NotFull = 1, Unlimited = 2 };

}  // namespace Attributes

class Durnel : public Infrastructure::Durnel::Durnel {
public:
    static constexpr const char* KSaveFileName = "LinkRootAttr.buf";

    // The store's start (see the base), then, before `finished`, the client configuration
    // follows the player's `usergroup.tag` (ConfigUserGroup).
    void Init(Infrastructure::Durnel::Config config, std::function<void()> finished) override;

    // The live game root; null before Init.
    static Attributes::RootAttr* RootAttr();
    // KSaveFileName in the app's internal files folder.
    static std::string SaveFilePath();
    // The game root's sub-type field inside the framework root (Config::RootAttrType).
    static const google::protobuf::FieldDescriptor* RootAttrType();
    // Registers the game's reset companions; call before Init (again: nothing new).
    static void SetupProtoHierarchy();
};

}  // namespace Corvane::ServerData
