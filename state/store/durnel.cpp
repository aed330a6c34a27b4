/*
 * Keeps the live player state in one tree and runs named actions on it, so that the tracked
 * changes of a failing action can be taken back. Init starts the save loop, makes the action
 * table, installs a fresh root, loads the save over it and then runs the load hook and the reset
 * check. DoAction goes through ActionInterceptor, which opens a tracking scope, runs the action
 * and asks for a save. The static functions of Durnel forward to the DurnelInner singleton, which
 * owns the tree and the managers.
 */
#include "state/store/durnel.h"

#include <google/protobuf/descriptor.h>

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "engine/exception_text.h"
#include "state/store/attr_setters.h"
#include "state/store/attr_tree.h"
#include "state/store/durnel_loop_thread.h"

namespace Infrastructure::Durnel {

namespace {

namespace Log = Basic::Log;

using engine::InnermostCause;

std::string MessageOf(const std::exception_ptr& error) {
    return engine::ExceptionMessage(error, "unknown error");
}

}  // namespace

// --- action dispatch ---

namespace Action {

void ActionInterceptor::Init() {
    if (ActionCollection) ActionCollection->Init();
}

// An unknown name, a throwing action and a throwing done-callback take the same path: log, undo,
// no save request. The request is unforced and comes last, once the callback has returned.
void ActionInterceptor::DoAction(const std::string& func, const Logic::List* args,
                                 const OnActionDone& doneCallback) {
    auto& changes = DurnelInner::Instance().AttrChangeMananger();
    changes.BeginTracking();
    std::exception_ptr escaped;
    try {
        const Actions::ActionCollection::Invoker* action =
            ActionCollection ? ActionCollection->Find(func) : nullptr;
        if (!action) throw std::invalid_argument("未找到Action : " + func);
        std::optional<std::string> extra = (*action)(args);
        if (doneCallback) doneCallback(changes.MergeRecords(), extra);
        DurnelLoopThread::Instance().SaveSync(func, false);
    } catch (...) {
        try {
            const std::exception_ptr cause = InnermostCause(std::current_exception());
            Log::LogManager::LogFatal("Durnel DoAction " + func + "执行失败 msg:" + MessageOf(cause) + " ",
                                      cause, Log::Interface::LogModules::Durnel,
                                      Log::Interface::FatalLevel::P0);
        } catch (...) {
            // Logging can throw too. Holding that exception back lets the undo, the notification
            // and the end of the scope come before it reaches the caller.
            escaped = std::current_exception();
        }
        changes.UndoChangesDuringThisTracking();
    }
    changes.NotifyObservers(func);
    changes.EndTracking();
    if (escaped) std::rethrow_exception(escaped);
}

}  // namespace Action

// --- live objects ---

DurnelInner::DurnelInner()
    : resetManager_(std::make_unique<Attr::AttrResetManager>()),
      actionInterceptor_(std::make_unique<Action::ActionInterceptor>()),
      changeManager_(std::make_unique<Attr::AttrChangeMananger>()) {}

DurnelInner::~DurnelInner() = default;

std::unique_ptr<Attr::RootAttr> DurnelInner::NewRootAttr(const google::protobuf::FieldDescriptor* rootType) {
    // The reflection calls below need a message field that belongs to the framework root, so a
    // field of another kind is refused up front.
    if (!rootType || !rootType->is_extension() ||
        rootType->containing_type() != Attr::RootAttr::descriptor() ||
        rootType->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE)
        throw std::invalid_argument("Durnel: the root type must be a message sub-type of the framework root");
    auto root = std::make_unique<Attr::RootAttr>();
    // MutableMessage creates the game root when it is absent, and that presence is what ReadRoot
    // later looks for in a save.
    Attr::FillDefaults(*root->GetReflection()->MutableMessage(root.get(), rootType), true);
    return root;
}

void DurnelInner::SetRootAttr(std::unique_ptr<Attr::RootAttr> root,
                              const google::protobuf::FieldDescriptor* rootType) {
    if (!root) root = NewRootAttr(rootType);
    google::protobuf::Message* game = root->GetReflection()->MutableMessage(root.get(), rootType);
    // The defaults are filled in before the members change, so an exception here leaves the old
    // tree in place. Moving the unique_ptr does not move the message, which keeps `game` valid;
    // pointers into the replaced tree die with it.
    Attr::FillDefaults(*game, true);
    root_ = std::move(root);
    rootType_ = rootType;
    gameRoot_ = game;
}

// --- the store ---

void Durnel::Init(Config config, std::function<void()> finished) {
    DurnelInner& inner = DurnelInner::Instance();
    // The hook is looked up when a save fails, not now, so SetReportToServerWhenEx may be called
    // before or after Init.
    DurnelLoopThread::Instance().Initialize(config, [] {
        if (auto& hook = DurnelInner::Instance().ReportToServerWhenEx) hook();
    });
    auto& interceptor = inner.ActionInterceptor();
    interceptor.ActionCollection = config.ActionCollectionType ? config.ActionCollectionType() : nullptr;
    if (!interceptor.ActionCollection)
        interceptor.ActionCollection = std::make_unique<Action::Actions::ActionCollection>();
    interceptor.Init();
    // Load needs the root type that this sets, and leaves this fresh tree in place when there is
    // no readable save.
    inner.SetRootAttr(DurnelInner::NewRootAttr(config.RootAttrType), config.RootAttrType);
    DurnelLoopThread::Instance().Load();
    inner.RootAttrLoaded = config.RootAttrLoaded;
    if (inner.RootAttrLoaded) inner.RootAttrLoaded->OnRootAttrLoaded();
    inner.AttrResetManager().ResetIfNeeded();
    // Set before the callback, which may ask for it.
    inner.InitFinished = true;
    if (finished) finished();
}

void Durnel::DoAction(const std::string& actionName, const Logic::List* actionParams) {
    DurnelInner::Instance().ActionInterceptor().DoAction(actionName, actionParams, nullptr);
}

void Durnel::DoAction(const std::string& actionName, const Logic::List& actionParams) {
    DoAction(actionName, &actionParams);
}

void Durnel::AddObserver(const std::string& keyPath, Attr::KeyPathValueChangedCallback callback) {
    DurnelInner::Instance().AttrChangeMananger().AddObserver(keyPath, std::move(callback));
}

void Durnel::RemoveObserver(const std::string& keyPath, const Attr::KeyPathValueChangedCallback& callback) {
    DurnelInner::Instance().AttrChangeMananger().RemoveObserver(keyPath, callback);
}

Attr::RootAttr* Durnel::RootAttr() {
    return DurnelInner::Instance().RootAttr();
}

bool Durnel::InitFinished() {
    return DurnelInner::Instance().InitFinished;
}

std::shared_ptr<IRootAttrLoaded> Durnel::RootAttrLoaded() {
    return DurnelInner::Instance().RootAttrLoaded;
}

void Durnel::SetReportToServerWhenEx(std::function<void()> hook) {
    DurnelInner::Instance().ReportToServerWhenEx = std::move(hook);
}

}  // namespace Infrastructure::Durnel
