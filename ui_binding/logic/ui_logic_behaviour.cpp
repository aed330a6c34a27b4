/*
 * Turns the methods a script registers into calls driven by its logic's data tree. Start takes the
 * tree of the nearest logic, subscribes automatic methods to their argument paths and parses the
 * uri of each caller. A change on an argument path goes through AddCall into callSet_, which Flush
 * drains at the end of the frame, while a change seen by a caller is deferred as a Call by name.
 * Both ways end in ExecSteps, which invokes the method and posts any routine it returns on the
 * script. Handlers refer to script and tree weakly, and Unsubscribe removes them.
 */
#include "ui_binding/logic/ui_logic_behaviour.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>

#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/waits.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_binding/select/ui_animator_context.h"
#include "ui_binding/ui_page.h"

namespace Logic::Ui {

namespace {

// Separate from the counter of the logics, so a script and a logic can carry the same id.
int& AutoId() {
    static int autoId = 0;
    return autoId;
}

std::string LowerFirst(std::string name) {
    // The cast is needed because tolower is undefined for negative char values. "OnCoins" becomes
    // "onCoins".
    if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

// Numbers and texts by value, anything else by identity; null equals null.
bool SameValue(const Object& a, const Object& b) {
    if (Object::ReferenceEquals(a, b)) return true;
    // The types must match exactly: an int32 1 and an int64 1 count as different.
    if (a.IsNull() || b.IsNull() || a.Type() != b.Type()) return false;
    if (auto* text = a.As<std::string>()) return *text == *b.As<std::string>();
    if (auto* v = a.As<bool>()) return *v == *b.As<bool>();
    if (auto* v = a.As<std::int32_t>()) return *v == *b.As<std::int32_t>();
    if (auto* v = a.As<std::uint32_t>()) return *v == *b.As<std::uint32_t>();
    if (auto* v = a.As<std::int64_t>()) return *v == *b.As<std::int64_t>();
    if (auto* v = a.As<std::uint64_t>()) return *v == *b.As<std::uint64_t>();
    if (auto* v = a.As<float>()) return *v == *b.As<float>();
    if (auto* v = a.As<double>()) return *v == *b.As<double>();
    // Two separate dictionaries or lists with equal contents end up here and count as changed.
    return false;
}

}  // namespace

const Data::KeyPath UiLogicBehaviour::CallKey{"call"};

// One caller's parsed action text and the values it last saw.
struct UiLogicBehaviour::Caller {
    EventDataFormat formats;
    // Keyed by argument name. A missing entry starts as null, so the first real value counts as a
    // change.
    std::map<std::string, Logic::Object> last;
    std::weak_ptr<Data::IDataObserver> tree;
    Data::OnDataObserver handler;
};

UiLogicBehaviour::UiLogicBehaviour() : id_(++AutoId()), animator_(*this) {}

// A script the engine never told of its destruction must still leave no handler on a tree that
// its logic may keep alive.
UiLogicBehaviour::~UiLogicBehaviour() {
    Unsubscribe();
}

std::string UiLogicBehaviour::Name() const {
    return GetGameObject() ? GetGameObject()->Name() : std::string();
}

void UiLogicBehaviour::Start() {
    UiBehaviour::Start();
    // The logic may sit on this object or any ancestor. Without one the script stays idle: no
    // page, no calls and no OnLoad.
    UiLogic* logic = UiLogic::GetUiLogic(GetGameObject());
    if (!logic) return;
    FindPage(*logic);
    auto tree = UiLogic::GetData(GetGameObject());
    if (!tree) return;
    auto context = NewContext("UiLogicBehaviour.OnLoad");
    // Fills callInfos_, where the calls made by callers are later looked up by name.
    CollectCalls(context, tree);
    for (const auto& caller : callers)
        if (!caller.uri.empty()) SetUpCaller(caller, tree);
    Defer(OnLoad(context));
}

// Prefers the page of the given logic, then that of the nearest logic above this object's parent,
// then the scene's page, the loading page and the active page. The script registers only when one
// was found.
void UiLogicBehaviour::FindPage(UiLogic& logic) {
    std::shared_ptr<IUiPage> page = logic.Page();
    engine::GameObject* object = GetGameObject();
    if (!page && object->Parent())
        if (UiLogic* above = UiLogic::GetUiLogic(object->Parent())) page = above->Page();
    if (!page) page = UiPage::GetPage(object->GetScene());
    if (!page) page = UiPage::GetLoadingPage();
    if (!page) page = UiPage::GetActivePage();
    page_ = page;
    if (page) page->AddLogicScript(*this);
}

std::shared_ptr<Pb::IContext> UiLogicBehaviour::NewContext(const std::string& name) {
    if (auto page = Page()) return page->NewContext(name);
    auto boot = Pb::IBoot::GetInstance();
    // Without the root router there is nothing to route through, but calls still run.
    std::shared_ptr<Pb::IContext> context =
        boot ? std::shared_ptr<Pb::IContext>(boot->NewContext(name))
             : std::make_shared<Logic::Context>(name, Logic::Context::NewID(), "");
    engine::Ref<UiLogicBehaviour> self(this);
    // A function and not a fixed text, so it gives the scene the object is in when it is called,
    // and empty text once the script is gone.
    context->SetTag("scene", [self] {
        UiLogicBehaviour* alive = self.Get();
        engine::GameObject* object = alive ? alive->GetGameObject() : nullptr;
        engine::Scene* scene = object ? object->GetScene() : nullptr;
        return scene ? scene->Name() : std::string();
    });
    return context;
}

void UiLogicBehaviour::CollectCalls(const std::shared_ptr<Pb::IContext>& context,
                                    const std::shared_ptr<Data::IDataObserver>& tree) {
    registered_.clear();
    RegisterCalls();
    // Moved into a local, with the member emptied on both sides of the registration, so that each
    // round handles only what RegisterCalls has just added.
    std::vector<CallInfo> registered = std::move(registered_);
    registered_.clear();
    for (auto& entry : registered) {
        // Worked out before the entry is moved away on the next line. An explicit name is used as
        // it stands; otherwise the method's own name with a lower-case first letter.
        std::string name = entry.Call.Name().empty() ? LowerFirst(entry.Method.Name()) : entry.Call.Name();
        auto callInfo = std::make_shared<const CallInfo>(std::move(entry));
        // A second registration under the same name replaces the first for calls by name, but the
        // first keeps its subscriptions.
        callInfos_.insert_or_assign(std::move(name), callInfo);
        // With no argument paths there is nothing to listen to, so such a method runs only when
        // called by name.
        if (callInfo->Call.Keys().empty()) continue;
        if (HasFlag(callInfo->Call.Flags(), UiLogicCallFlags::Automatic))
            OnDataObserver(callInfo, callInfo->Method, tree);
        // Independent of Automatic: this queues one call now without waiting for a change, and a
        // method can have both flags.
        if (HasFlag(callInfo->Call.Flags(), UiLogicCallFlags::Start)) AddCall(context, callInfo, tree);
    }
}

void UiLogicBehaviour::OnDataObserver(const CallInfoPtr& callInfo, const UiLogicMethod&,
                                      const std::shared_ptr<Data::IDataObserver>& data) {
    if (!data || !callInfo) return;
    engine::Ref<UiLogicBehaviour> self(this);
    std::weak_ptr<Data::IDataObserver> weakTree = data;
    // One handler serves all argument paths of the method. If two of them change in the same
    // frame, AddCall sees the same call info twice and queues it once.
    Data::OnDataObserver handler(
        [self, callInfo, weakTree](const Data::ContextPtr& ctx, Data::IDataObserver&, const Data::KeyPath&) {
            UiLogicBehaviour* script = self.Get();
            auto tree = weakTree.lock();
            if (script && tree && !script->Gone()) script->AddCall(ctx, callInfo, std::move(tree));
        });
    for (const auto& keys : callInfo->Call.Keys())
        if (!keys.empty()) Subscribe(data, keys, handler);
}

void UiLogicBehaviour::SetUpCaller(const UiLogicCaller& caller,
                                   const std::shared_ptr<Data::IDataObserver>& tree) {
    auto state = std::make_shared<Caller>();
    state->formats = UiLogic::CreateEventDataFormat(caller.uri);
    state->tree = tree;
    engine::Ref<UiLogicBehaviour> self(this);
    // The handler is stored inside the state it refers to, so a shared pointer here would form a
    // cycle and the state would never be freed.
    std::weak_ptr<Caller> weakState = state;
    state->handler = Data::OnDataObserver(
        [self, weakState](const Data::ContextPtr& ctx, Data::IDataObserver&, const Data::KeyPath&) {
            UiLogicBehaviour* script = self.Get();
            auto caller = weakState.lock();
            auto announcing = caller ? caller->tree.lock() : nullptr;
            if (script && announcing && !script->Gone()) script->OnCallerChange(*caller, ctx, announcing);
        });
    // A path read twice hears the change twice; the second pass finds nothing new.
    for (const auto& [key, format] : state->formats.data) format.On(*tree, state->handler);
    // callers_ is what keeps the state alive; once it is cleared, a handler that still fires finds
    // nothing and returns.
    callers_.push_back(std::move(state));
}

void UiLogicBehaviour::OnCallerChange(Caller& caller, const std::shared_ptr<Pb::IContext>& context,
                                      const std::shared_ptr<Data::IDataObserver>& tree) {
    Dictionary arguments;
    int evaluated = 0;
    int changed = 0;
    for (const auto& [key, format] : caller.formats.data) {
        Logic::Object value = format.GetValue(*tree);
        // A call needs all its arguments, so one null value means no call for this change.
        if (value.IsNull()) return;
        ++evaluated;
        Logic::Object& last = caller.last[key];
        if (!SameValue(last, value)) ++changed;
        last = value;
        arguments.Set(key, std::move(value));
    }
    // Drops announcements that bring no new value: if an argument last seen as 3 is announced as 3
    // again, nothing happens, while 4 makes one call.
    if (evaluated > 0 && changed == 0) return;
    // Deferred, so the method does not run inside the tree's announcement.
    Defer(Call(context, tree, Event{caller.formats.name, std::move(arguments)}));
}

void UiLogicBehaviour::Subscribe(const std::shared_ptr<Data::IDataObserver>& tree, const Data::KeyPath& keys,
                                 const Data::OnDataObserver& handler) {
    tree->On(keys, handler);
    // Off needs the same path and handler as On. The tree is held weakly, so a script does not
    // keep it alive.
    subscriptions_.push_back({tree, keys, handler});
}

// Called from both OnDestroy and the destructor. The lists are cleared at the end, so a second run
// has nothing to do. Trees that have already gone are skipped.
void UiLogicBehaviour::Unsubscribe() {
    for (auto& subscription : subscriptions_) {
        auto tree = subscription.tree.lock();
        if (!tree) continue;
        try {
            tree->Off(subscription.keys, subscription.handler);
        } catch (const Data::KeyNotFoundException&) {
            // The tree's owner cleared it already.
        }
    }
    subscriptions_.clear();
    for (auto& caller : callers_) {
        auto tree = caller->tree.lock();
        if (!tree) continue;
        for (const auto& [key, format] : caller->formats.data) {
            try {
                format.Off(*tree, caller->handler);
            } catch (const Data::KeyNotFoundException&) {
            }
        }
    }
    callers_.clear();
}

void UiLogicBehaviour::AddCall(const std::shared_ptr<Pb::IContext>& context, const CallInfoPtr& callInfo,
                               std::shared_ptr<Data::IDataObserver> tree) {
    if (!callInfo || Gone()) return;
    // Compared by pointer, so a method is queued once however many of its paths change, and it
    // keeps the tree of its first request.
    for (const auto& pending : callSet_)
        if (pending.first == callInfo) return;
    // The first call of a batch supplies the context for the whole flush; later ones join it and
    // their own contexts are not used.
    if (callSet_.empty() && !isStartCalling_) flushContext_ = context;
    callSet_.emplace_back(callInfo, std::move(tree));
    ScheduleFlush();
}

// A disabled script runs no routines: OnEnable schedules what it left queued.
void UiLogicBehaviour::ScheduleFlush() {
    // isStartCalling_ keeps the flush single, and it stays set while Flush runs, so calls added by
    // the methods themselves do not start another.
    if (isStartCalling_ || callSet_.empty() || Gone() || !IsActiveAndEnabled()) return;
    isStartCalling_ = true;
    PostCoroutine(Flush(flushContext_));
}

// A method runs as soon as it is posted, so one that changes its own argument paths asks for
// itself again: such a call waits for the next frame's flush, at most one call per method a frame.
engine::Routine UiLogicBehaviour::Flush(std::shared_ptr<Pb::IContext> context) {
    // Waiting for the end of the frame gathers the changes made during it into one batch.
    co_yield engine::WaitForEndOfFrame();
    std::vector<CallInfoPtr> ran;
    CallSet later;
    // Loops because a method can trigger others. If one method writes a path a second one listens
    // to, the first round runs the first and the next round the second, in the same frame. If the
    // second then writes a path of the first, that method is already in ran and moves to later.
    while (!callSet_.empty() && !Gone()) {
        // The batch is taken out first, since running a method can add to callSet_ while the
        // entries are being walked.
        CallSet calls = std::move(callSet_);
        callSet_.clear();
        for (auto& entry : calls) {
            // A method may destroy the script, and the rest of the batch must then not run.
            if (Gone()) break;
            const bool again = std::find(ran.begin(), ran.end(), entry.first) != ran.end();
            const bool waiting = std::any_of(
                later.begin(), later.end(), [&entry](const auto& call) { return call.first == entry.first; });
            if (again) {
                if (!waiting) later.push_back(std::move(entry));
                continue;
            }
            ran.push_back(entry.first);
            PostCoroutine(Exec(context, entry.second, entry.first));
        }
    }
    // Cleared before ScheduleFlush below, which would otherwise return at once and leave the
    // postponed calls waiting.
    isStartCalling_ = false;
    flushContext_.reset();
    if (later.empty() || Gone()) co_return;
    // The loop ended with callSet_ empty, so nothing is overwritten. The postponed calls keep the
    // context of this flush.
    callSet_ = std::move(later);
    flushContext_ = std::move(context);
    ScheduleFlush();
}

engine::Routine UiLogicBehaviour::Exec(std::shared_ptr<Pb::IContext> context,
                                       std::shared_ptr<Data::IDataObserver> tree, CallInfoPtr callInfo) {
    // A plain function in front of a static coroutine: the Ref is taken now, while the script is
    // known to exist, and the steps can later check it without relying on this.
    return ExecSteps(engine::Ref<UiLogicBehaviour>(this), std::move(context), std::move(tree),
                     std::move(callInfo));
}

engine::Routine UiLogicBehaviour::ExecSteps(engine::Ref<UiLogicBehaviour> self,
                                            std::shared_ptr<Pb::IContext> context,
                                            std::shared_ptr<Data::IDataObserver> tree, CallInfoPtr callInfo) {
    UiLogicBehaviour* script = self.Get();
    if (!script || script->Gone() || !tree || !callInfo) co_return;
    std::optional<engine::Routine> routine;
    try {
        routine = callInfo->Method.Invoke(context, *tree, callInfo->Call.Keys());
    } catch (...) {
        // A failing method is logged and dropped, so the other calls of the batch still run.
        engine::Debug::LogError("[Logic] [UiLogicBehaviour] [OnDataObserver] " +
                                engine::ExceptionMessage(std::current_exception()));
        co_return;
    }
    // The method may have destroyed its own script.
    if (routine && *routine && self.Get()) script->PostCoroutine(std::move(*routine));
}

engine::Routine UiLogicBehaviour::Call(std::shared_ptr<Pb::IContext> context, std::string uri) {
    return CallSteps(engine::Ref<UiLogicBehaviour>(this), std::move(context), std::move(uri));
}

engine::Routine UiLogicBehaviour::Call(std::shared_ptr<Pb::IContext> context,
                                       std::shared_ptr<Data::IDataObserver> tree, Event event) {
    return CallTreeSteps(engine::Ref<UiLogicBehaviour>(this), std::move(context), std::move(tree),
                         std::move(event));
}

engine::Routine UiLogicBehaviour::CallSteps(engine::Ref<UiLogicBehaviour> self,
                                            std::shared_ptr<Pb::IContext> context, std::string uri) {
    UiLogicBehaviour* script = self.Get();
    if (!script || script->Gone()) co_return;
    auto tree = UiLogic::GetData(script->GetGameObject());
    if (!tree) co_return;
    // The arguments are evaluated against the tree as it is when this step runs, and those that
    // give null are left out.
    Event event = UiLogic::CreateEvent(*tree, uri);
    co_yield script->Call(std::move(context), std::move(tree), std::move(event));
}

engine::Routine UiLogicBehaviour::CallTreeSteps(engine::Ref<UiLogicBehaviour> self,
                                                std::shared_ptr<Pb::IContext> context,
                                                std::shared_ptr<Data::IDataObserver> tree, Event event) {
    UiLogicBehaviour* script = self.Get();
    if (!script || script->Gone() || !tree) co_return;
    auto found = script->callInfos_.find(event.name);
    // An unknown name ends quietly, before anything is written to the tree.
    if (found == script->callInfos_.end()) co_return;
    // A shared copy, so the call info outlives its entry in the map.
    CallInfoPtr callInfo = found->second;
    // Stored before the method runs, so that it can read its arguments under "call", "data". Each
    // call overwrites the one before, so the method must follow directly.
    tree->Set(CallKey, Logic::Object(Dictionary{{"name", Logic::Object(event.name)},
                                                {"data", Logic::Object(std::move(event.data))}}));
    co_yield script->Exec(std::move(context), std::move(tree), std::move(callInfo));
}

void UiLogicBehaviour::OnCall(const std::string& uri) {
    if (Gone()) return;
    // The uri also names the context. On an inactive script the call waits until the script is
    // active.
    PostCoroutine(Call(NewContext(uri), uri));
}

void UiLogicBehaviour::OnPlay(const std::string& uri) {
    if (Gone()) return;
    auto context = NewContext("OnPlay." + uri);
    auto route = context->As<Pb::IRouteContext>();
    // Without the root router there is no route context to play under.
    if (!route) return;
    PostCoroutine(animator_.Play(std::make_shared<UiAnimatorContext>(route, nullptr), uri));
}

engine::Routine UiLogicBehaviour::OnLoad(std::shared_ptr<Pb::IContext>) {
    co_return;
}

void UiLogicBehaviour::OnEnable() {
    UiBehaviour::OnEnable();
    // Picks up calls queued while disabled or left by a stopped flush. The base has already
    // restarted its own deferred pass.
    ScheduleFlush();
}

// Disabling stops the flush with the script's other routines; the calls it left wait.
void UiLogicBehaviour::OnDisable() {
    // A stopped Flush never reaches the line that clears this, and a flag left set would block
    // every later flush.
    isStartCalling_ = false;
    UiBehaviour::OnDisable();
}

// The page is told before page_ is dropped, and the handlers go before the queue is cleared, so no
// tree change can refill it.
void UiLogicBehaviour::OnDestroy() {
    if (auto page = Page()) page->RemoveLogicScript(*this);
    page_.reset();
    Unsubscribe();
    callSet_.clear();
    UiBehaviour::OnDestroy();
}

}  // namespace Logic::Ui
