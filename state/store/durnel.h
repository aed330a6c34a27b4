#pragma once
// The attribute store: the whole persistent player state as one tree, changed through named
// actions, observed by key path, saved to one file.
//
//   Infrastructure::Durnel::Config config;            // path, root type, action table, hook
//   store.Init(config, [] { ... });                    // create, load, load hook, daily reset
//   Durnel::AddObserver("level.current_level", {this, &Home::OnLevel});
//   Durnel::DoAction("level_enter", Logic::List{Logic::Object(12)});
//
// An action runs inside a tracking scope: when it throws, the failure is logged, every change
// it made through the tracked writes is set back and nobody is notified; otherwise the
// observers of the changed leaves are called and the tree is marked for saving. The caller
// never sees an action's failure. Main thread only, except the background save.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/pattern/singleton.h"
#include "state/store/action_collection.h"
#include "state/store/attr_change_manager.h"
#include "state/store/attr_reset_manager.h"
#include "state/store/durnel_attr.pb.h"
#include "state/store/durnel_config.h"

namespace Infrastructure::Durnel {

// Called after an action with its merged changes and the text it returned.
using OnActionDone = std::function<void(const std::vector<Attr::AttrChangeRecordItem>& diff,
                                        const std::optional<std::string>& extra)>;

namespace Action {

class ActionInterceptor {
public:
    std::unique_ptr<Actions::ActionCollection> ActionCollection;

    // Calls Init() on the action table.
    void Init();
    // The dispatch: tracking scope, lookup, binding, run, merge, done-callback, save mark; on
    // failure log, undo, no save; in every case notify and end the scope. An observer's
    // exception reaches the caller; the action's own never does.
    void DoAction(const std::string& func, const Logic::List* args, const OnActionDone& doneCallback);
};

}  // namespace Action

// The live objects of the store.
class DurnelInner : public QxLib::Basic::Pattern::Singleton<DurnelInner> {
public:
    DurnelInner();
    ~DurnelInner() override;

    // The framework root; null before Durnel::Init.
    Attr::RootAttr* RootAttr() const { return root_.get(); }
    // The configured game root inside it; null before Durnel::Init.
    google::protobuf::Message* GameRoot() const { return gameRoot_; }
    const google::protobuf::FieldDescriptor* RootAttrType() const { return rootType_; }
    // Makes `root` the live tree, creating its game root (every section with its defaults)
    // when it has none.
    void SetRootAttr(std::unique_ptr<Attr::RootAttr> root, const google::protobuf::FieldDescriptor* rootType);
    // A new framework root holding an empty game root of this type.
    static std::unique_ptr<Attr::RootAttr> NewRootAttr(const google::protobuf::FieldDescriptor* rootType);

    Attr::AttrResetManager& AttrResetManager() { return *resetManager_; }
    Action::ActionInterceptor& ActionInterceptor() { return *actionInterceptor_; }
    Attr::AttrChangeMananger& AttrChangeMananger() { return *changeManager_; }

    // The static state of Durnel.
    bool InitFinished = false;
    std::shared_ptr<IRootAttrLoaded> RootAttrLoaded;
    std::function<void()> ReportToServerWhenEx;

private:
    std::unique_ptr<Attr::AttrResetManager> resetManager_;
    std::unique_ptr<Action::ActionInterceptor> actionInterceptor_;
    std::unique_ptr<Attr::AttrChangeMananger> changeManager_;
    std::unique_ptr<Attr::RootAttr> root_;
    google::protobuf::Message* gameRoot_ = nullptr;
    const google::protobuf::FieldDescriptor* rootType_ = nullptr;
};

class Durnel {
public:
    // Sub-type numbers of the game roots inside the framework root; this game is KCorvaneTag.
    static constexpr int KCorvaneTag = 10000;
    static constexpr int KReservedTag2 = 20000;
    static constexpr int KReservedTag3 = 30000;

    Durnel() = default;
    virtual ~Durnel() = default;

    // Starts the store once: save loop, action table, empty root, load, load hook, daily
    // reset; then InitFinished and `finished`. A game's store adds what its root needs.
    virtual void Init(Config config, std::function<void()> finished);

    // Runs the named action (see ActionInterceptor::DoAction) without a done-callback.
    static void DoAction(const std::string& actionName, const Logic::List* actionParams = nullptr);
    static void DoAction(const std::string& actionName, const Logic::List& actionParams);

    static void AddObserver(const std::string& keyPath, Attr::KeyPathValueChangedCallback callback);
    static void RemoveObserver(const std::string& keyPath, const Attr::KeyPathValueChangedCallback& callback);

    // The live framework root; null before Init.
    static Attr::RootAttr* RootAttr();
    static bool InitFinished();
    // The load hook of the configuration, kept for the server merge.
    static std::shared_ptr<IRootAttrLoaded> RootAttrLoaded();
    // Run after a failed save; empty unless the host sets it.
    static void SetReportToServerWhenEx(std::function<void()> hook);
};

}  // namespace Infrastructure::Durnel
