#pragma once
// How the attribute store is started: its save file, the game root it holds, its action table,
// its load hook and its save cadence.
#include <functional>
#include <memory>
#include <string>

#include "state/store/action_collection.h"

namespace google::protobuf {
class FieldDescriptor;
}

namespace Infrastructure::Durnel {

// Run once after the save file was read (and again after a server merge).
class IRootAttrLoaded {
public:
    virtual ~IRootAttrLoaded() = default;
    virtual void OnRootAttrLoaded() = 0;
};

struct SaveConfig {
    int SaveType = 0;        // 0 save by action, 1 save by fixed steps
    int SaveFrameCount = 0;  // fixed steps between saves (at least one is taken)
};

struct Config : SaveConfig {
    // Full path of the save file.
    std::string PersistentFilePath;
    // The game root: its sub-type field (an extension) inside the framework root.
    const google::protobuf::FieldDescriptor* RootAttrType = nullptr;
    // Makes the action table.
    std::function<std::unique_ptr<Action::Actions::ActionCollection>()> ActionCollectionType;
    // May be empty.
    std::shared_ptr<IRootAttrLoaded> RootAttrLoaded;
};

}  // namespace Infrastructure::Durnel
