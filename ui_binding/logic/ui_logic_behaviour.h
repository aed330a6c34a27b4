#pragma once
// UiLogicBehaviour: a logic script. It sits at or below a logic component and holds a screen's
// behaviour as routine methods that read and write that logic's tree. Registered methods are
// called by an action text (Call, OnCall, or the page route "/page/P/S/call/TEXT"), by
// themselves at the end of a frame in which one of their argument paths changed (Automatic), and
// once at the end of the frame in which the script starts (Start).
//
//   class TabBar : public Logic::Ui::UiLogicBehaviour {
//   protected:
//       void RegisterCalls() override {
//           Register(UiLogicCallAttribute(UiLogicCallFlags::Automatic, "", {"data.tab"}), "OnTab",
//                    &TabBar::OnTab);
//           Register(UiLogicCallAttribute(UiLogicCallFlags::None, "select", {"call.data.tab"}), "Select",
//                    &TabBar::Select);
//       }
//       engine::Routine OnTab(std::int32_t tab);
//       engine::Routine Select(std::shared_ptr<Logic::Pb::IContext> ctx, std::string tab);
//   };
//   script->OnCall("select?tab={item.id}");
//
// A script with an animation table of its own (T::UiAnimations()) sets `Animator() =
// UiAnimator(*this);` in its constructor.
//
// A call writes {"name", "data"} of its action text at "call" of the tree just before its method
// runs. Automatic and start calls are batched: one call per method and frame, all at the end of
// the frame. Callers (`callers`) call the script whenever the values their query reads are all
// present and one of them is new. Everything ends with the script: no method runs once it is
// destroyed. Main thread only.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/pb/context.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "ui_binding/data/i_data_observer.h"
#include "ui_binding/logic/ui_behaviour.h"
#include "ui_binding/logic/ui_logic_call.h"
#include "ui_binding/logic/ui_logic_interceptor.h"
#include "ui_binding/page_members.h"
#include "ui_binding/select/ui_animator.h"

namespace Logic::Ui {

class UiLogic;

class UiLogicBehaviour : public UiBehaviour, public IUiLogicScript {
public:
    // The key path at which a call's name and arguments are written.
    static const Data::KeyPath CallKey;

    UiLogicBehaviour();
    ~UiLogicBehaviour() override;

    int Id() const override { return id_; }
    std::string Name() const override;
    // The page it registered with, or null.
    std::shared_ptr<IUiPage> Page() const { return page_.lock(); }
    // Filled at the start: call name to method.
    const std::map<std::string, CallInfoPtr>& CallInfos() const { return callInfos_; }
    UiAnimator& Animator() { return animator_; }

    // Set before the start.
    std::vector<UiLogicCaller> callers;

    // Evaluates the action text against the nearest logic's tree and calls the method it names;
    // nothing without a logic above.
    engine::Routine Call(std::shared_ptr<Pb::IContext> context, std::string uri) override;
    engine::Routine Call(std::shared_ptr<Pb::IContext> context, std::shared_ptr<Data::IDataObserver> tree,
                         Event event);
    // For controls: the call runs on the script, under a context named by the action text.
    virtual void OnCall(const std::string& uri);
    // For controls: plays the animator under a context named "OnPlay." and the action text.
    void OnPlay(const std::string& uri);

    // The page's context when the script has a page, else one of the root router tagged with the
    // scene's name.
    std::shared_ptr<Pb::IContext> NewContext(const std::string& name);
    // Queues the call for the end of the frame; one already queued keeps its tree.
    void AddCall(const std::shared_ptr<Pb::IContext>& context, const CallInfoPtr& callInfo,
                 std::shared_ptr<Data::IDataObserver> tree);
    // Invokes the method with its arguments read from the tree and runs the routine it returns on
    // the script. A throw from the invocation is logged.
    engine::Routine Exec(std::shared_ptr<Pb::IContext> context, std::shared_ptr<Data::IDataObserver> tree,
                         CallInfoPtr callInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    using UiBehaviour::OnLoad;
    virtual engine::Routine OnLoad(std::shared_ptr<Pb::IContext> context);
    // Calls AddCall whenever one of the method's argument paths changes in the tree.
    virtual void OnDataObserver(const CallInfoPtr& callInfo, const UiLogicMethod& method,
                                const std::shared_ptr<Data::IDataObserver>& data);

    // Registers the script's callable methods with Register, once, at the start. A script derived
    // from another registers its base's first; a later method of a call name replaces an earlier.
    virtual void RegisterCalls() {}
    template <class T, class... Args>
    void Register(UiLogicCallAttribute call, std::string methodName, engine::Routine (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<UiLogicBehaviour, T>, "a method of a logic script");
        T* target = dynamic_cast<T*>(this);
        if (!target)
            throw std::logic_error("UiLogicBehaviour::Register: " + methodName +
                                   " is not a method of this script");
        registered_.push_back({UiLogicMethod(std::move(methodName), target, method), std::move(call)});
    }

private:
    struct Subscription {
        std::weak_ptr<Data::IDataObserver> tree;
        Data::KeyPath keys;
        Data::OnDataObserver handler;
    };
    struct Caller;
    // In the order requested.
    using CallSet = std::vector<std::pair<CallInfoPtr, std::shared_ptr<Data::IDataObserver>>>;

    static engine::Routine CallSteps(engine::Ref<UiLogicBehaviour> self,
                                     std::shared_ptr<Pb::IContext> context, std::string uri);
    static engine::Routine CallTreeSteps(engine::Ref<UiLogicBehaviour> self,
                                         std::shared_ptr<Pb::IContext> context,
                                         std::shared_ptr<Data::IDataObserver> tree, Event event);
    static engine::Routine ExecSteps(engine::Ref<UiLogicBehaviour> self,
                                     std::shared_ptr<Pb::IContext> context,
                                     std::shared_ptr<Data::IDataObserver> tree, CallInfoPtr callInfo);
    engine::Routine Flush(std::shared_ptr<Pb::IContext> context);
    void ScheduleFlush();
    void FindPage(UiLogic& logic);
    void CollectCalls(const std::shared_ptr<Pb::IContext>& context,
                      const std::shared_ptr<Data::IDataObserver>& tree);
    void SetUpCaller(const UiLogicCaller& caller, const std::shared_ptr<Data::IDataObserver>& tree);
    void OnCallerChange(Caller& caller, const std::shared_ptr<Pb::IContext>& context,
                        const std::shared_ptr<Data::IDataObserver>& tree);
    void Subscribe(const std::shared_ptr<Data::IDataObserver>& tree, const Data::KeyPath& keys,
                   const Data::OnDataObserver& handler);
    void Unsubscribe();

    int id_;
    std::weak_ptr<IUiPage> page_;
    std::map<std::string, CallInfoPtr> callInfos_;
    CallSet callSet_;
    bool isStartCalling_ = false;
    std::shared_ptr<Pb::IContext> flushContext_;
    std::vector<CallInfo> registered_;
    std::vector<std::shared_ptr<Caller>> callers_;
    std::vector<Subscription> subscriptions_;
    UiAnimator animator_;
};

}  // namespace Logic::Ui
