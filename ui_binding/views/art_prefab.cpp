/*
 * Gives a view its bindings, actions, animations and page navigation on top of the data tree of
 * its logic. UseState and its variants subscribe handlers and return an action that unsubscribes
 * them. OnAction, OnOpen and OnReplace turn a uri into an event built from the view's data, then
 * write it to a tree or open a page with it. Work that spans frames runs in posted coroutines that
 * hold the view by Ref and check it, since the view may be destroyed first. An open context, when
 * set, supplies the context for these calls and is told when the view opens and closes.
 */
#include "ui_binding/views/art_prefab.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/logic/pb/boot.h"
#include "engine/engine.h"
#include "engine/exception_text.h"
#include "engine/scene.h"
#include "engine/waits.h"
#include "ui_binding/assets/art_coroutine.h"
#include "ui_binding/data/data_format.h"
#include "ui_binding/data/data_observer.h"
#include "ui_binding/data/key_path.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_binding/ui_page.h"
#include "ui_binding/views/art_animator.h"
#include "ui_binding/views/art_app.h"
#include "ui_binding/views/art_open_context.h"

namespace ArtCore {
namespace {

using Logic::Ui::UiLogic;

// Stands in when there was nothing to subscribe, so callers can invoke the result of a binding
// without testing it.
const UnbindAction& NoUnbind() {
    static const UnbindAction none = [] {};
    return none;
}

// Uses the boot's scheduler when a boot exists and falls back to ArtCoroutine otherwise, so
// routines also run without one.
void Post(engine::Routine routine) {
    if (auto boot = Logic::Pb::IBoot::GetInstance())
        boot->Post(std::move(routine));
    else
        ArtCoroutine::PostCoroutine(std::move(routine));
}

// One setter of each named binding for the whole process.
const std::function<void(const std::string&, engine::Ref<engine::ui::Text>&)>& TextSetter() {
    static const std::function<void(const std::string&, engine::Ref<engine::ui::Text>&)> setter =
        [](const std::string& value, engine::Ref<engine::ui::Text>& target) {
            // Get gives null once the target is destroyed, so a late change is dropped; the other
            // setters rely on the same check.
            if (auto* text = target.Get()) text->SetText(value);
        };
    return setter;
}
const std::function<void(const bool&, engine::Ref<engine::GameObject>&)>& ActiveSetter() {
    static const std::function<void(const bool&, engine::Ref<engine::GameObject>&)> setter =
        [](const bool& value, engine::Ref<engine::GameObject>& target) {
            if (auto* object = target.Get()) object->SetActive(value);
        };
    return setter;
}
const std::function<void(const bool&, engine::Ref<engine::GameObject>&)>& UnActiveSetter() {
    static const std::function<void(const bool&, engine::Ref<engine::GameObject>&)> setter =
        [](const bool& value, engine::Ref<engine::GameObject>& target) {
            // Inverted: true hides the object and false shows it.
            if (auto* object = target.Get()) object->SetActive(!value);
        };
    return setter;
}
const std::function<void(const bool&, engine::Ref<engine::Behaviour>&)>& EnabledSetter() {
    static const std::function<void(const bool&, engine::Ref<engine::Behaviour>&)> setter =
        [](const bool& value, engine::Ref<engine::Behaviour>& target) {
            if (auto* behaviour = target.Get()) behaviour->SetEnabled(value);
        };
    return setter;
}

bool StartsWithParent(const std::string& uri) {
    return uri.rfind("../", 0) == 0;
}

}  // namespace

std::shared_ptr<ArtPrefab::ArtPrefabObserver> ArtPrefab::ArtPrefabObserver::Make(
    ArtPrefab& prefab, std::vector<const IArtKey<>*> keys) {
    auto data = prefab.Data();
    // Fails here because Attach needs a tree to subscribe to. The bindings, by contrast, treat a
    // missing tree as nothing to do.
    if (!data) throw std::logic_error("ArtPrefab.On: the view " + prefab.Name() + " has no data tree");
    auto observer =
        std::make_shared<ArtPrefabObserver>(std::move(data), std::move(keys), prefab._onKeys, &prefab);
    observer->Attach();
    return observer;
}

ArtPrefab::ArtPrefab(std::shared_ptr<IArtApp> app)
    : App_(app ? std::move(app) : ArtApp::Default()), _onKeys(std::make_shared<ArtKeyObserverList>()) {}

ArtPrefab::~ArtPrefab() = default;

std::shared_ptr<IDataObserver> ArtPrefab::Data() const {
    return UiLogic::GetData(GetGameObject());
}

// Goes from the view's logic to the parent logic and back to the view on that object; a missing
// link anywhere gives null.
IArtPrefab* ArtPrefab::PrefabParent() const {
    UiLogic* logic = UiLogic::GetUiLogic(GetGameObject());
    UiLogic* parent = logic ? logic->PrefabParent() : nullptr;
    engine::GameObject* object = parent ? parent->GetGameObject() : nullptr;
    return object ? object->GetComponent<IArtPrefab>() : nullptr;
}

bool ArtPrefab::IsDestroyed() const {
    return Gone() || !GetGameObject();
}

void ArtPrefab::OpenContext(std::shared_ptr<IArtOpenContext> context) {
    // Setting the same context again must not close and reopen the view in it.
    if (context == _openContext) return;
    // The old context lets go of the view before the new one takes it, so the view is never listed
    // in both. A null context only detaches.
    if (auto old = _openContext) old->ClosePrefab(*this);
    _openContext = context;
    if (context) {
        context->OpenPrefab(*this);
        OnOpenContext(context);
    }
}

// The name is used only outside an open context. Inside one, changes carry the open context
// itself, which lets PageSteps recognise it by a cast.
ContextPtr ArtPrefab::ContextOr(const std::string& name) {
    if (_openContext) return std::dynamic_pointer_cast<Logic::Pb::IContext>(_openContext);
    return NewContext(name);
}

// Subscribes a format and applies its value once straight away, then again on each change. The
// parsed format and the apply function are shared, as the handler and the returned action can
// outlive this call.
UnbindAction ArtPrefab::BindFormat(const std::string& format, Apply apply) {
    auto data = Data();
    if (!data) return NoUnbind();
    auto parsed = std::make_shared<Logic::Data::DataFormat>(format);
    auto shared = std::make_shared<Apply>(std::move(apply));
    engine::Ref<ArtPrefab> self(this);
    std::weak_ptr<IDataObserver> weak = data;
    ArtCore::OnDataObserver handler(
        [self, parsed, shared, weak](const ContextPtr& context, IDataObserver&, const KeyPath&) {
            auto tree = weak.lock();
            // The hooks belong to the view: nothing runs once it is gone.
            if (!tree || !self) return;
            (*shared)(context, parsed->GetValue(*tree));
        });
    // Subscribed before the first read, and the same handler object is captured by the unbind
    // action so that Off can name it.
    parsed->On(*data, handler);
    UnbindAction unbind = [parsed, weak, handler] {
        if (auto tree = weak.lock()) {
            try {
                parsed->Off(*tree, handler);
            } catch (const Logic::Data::KeyNotFoundException&) {
            }
        }
    };
    // Only a view not hung under any tree yet reads the app's data, and only now.
    const bool rootless = data->Parent() == nullptr;
    std::shared_ptr<IDataObserver> appData = rootless && App_ ? App_->Data() : nullptr;
    // Looks each key up on its own: one found in the view's tree comes from there, and only a null
    // one is tried in the app's data. Changes that arrive later read the view's tree alone.
    const Logic::Object value = parsed->GetValue([&](const KeyPath& keys) {
        Logic::Object found = data->Get(keys);
        if (found.IsNull() && appData) found = appData->Get(keys);
        return found;
    });
    // A null first value is not applied, so targets keep what they show. The handler has no such
    // test and passes null on when a later change yields it.
    if (value.IsNull()) return unbind;
    (*shared)(ContextOr("ArtPrefab.UseState"), value);
    return unbind;
}

UnbindAction ArtPrefab::UseStateSetText(const std::string& format,
                                        std::vector<engine::Ref<engine::ui::Text>> targets,
                                        WillSetAction<std::string> willSetAction,
                                        DidSetAction<std::string> didSetAction) {
    return UseState<std::string, engine::Ref<engine::ui::Text>>(
        format, std::move(targets), TextSetter(), std::move(willSetAction), std::move(didSetAction));
}

UnbindAction ArtPrefab::UseStateSetActive(const std::string& format,
                                          std::vector<engine::Ref<engine::GameObject>> targets,
                                          WillSetAction<bool> willSetAction,
                                          DidSetAction<bool> didSetAction) {
    return UseState<bool, engine::Ref<engine::GameObject>>(format, std::move(targets), ActiveSetter(),
                                                           std::move(willSetAction), std::move(didSetAction));
}

UnbindAction ArtPrefab::UseStateSetUnActive(const std::string& format,
                                            std::vector<engine::Ref<engine::GameObject>> targets,
                                            WillSetAction<bool> willSetAction,
                                            DidSetAction<bool> didSetAction) {
    return UseState<bool, engine::Ref<engine::GameObject>>(format, std::move(targets), UnActiveSetter(),
                                                           std::move(willSetAction), std::move(didSetAction));
}

UnbindAction ArtPrefab::UseStateSetEnabled(const std::string& format,
                                           std::vector<engine::Ref<engine::Behaviour>> targets,
                                           WillSetAction<bool> willSetAction,
                                           DidSetAction<bool> didSetAction) {
    return UseState<bool, engine::Ref<engine::Behaviour>>(format, std::move(targets), EnabledSetter(),
                                                          std::move(willSetAction), std::move(didSetAction));
}

// Splits each path into keys and passes them to the overload below, which does the subscribing.
UnbindAction ArtPrefab::UseState(StateAction act, const std::vector<std::string>& keyPaths) {
    std::vector<KeyPath> keys;
    keys.reserve(keyPaths.size());
    for (const auto& path : keyPaths) keys.push_back(Logic::Data::SplitKeys(path));
    return UseState(std::move(act), keys);
}

// One handler is subscribed to all the paths. Unlike BindFormat it doesn't run at once: the action
// first fires on the next change, and an empty action is ignored.
UnbindAction ArtPrefab::UseState(StateAction act, const std::vector<KeyPath>& keys) {
    auto data = Data();
    if (!data) return NoUnbind();
    engine::Ref<ArtPrefab> self(this);
    std::weak_ptr<IDataObserver> weak = data;
    auto shared = std::make_shared<StateAction>(std::move(act));
    ArtCore::OnDataObserver handler(
        [self, shared, weak](const ContextPtr& context, IDataObserver&, const KeyPath&) {
            auto tree = weak.lock();
            if (tree && self && *shared) (*shared)(context, *tree);
        });
    for (const auto& path : keys) data->On(path, handler);
    return [keys, weak, handler] {
        // With the tree gone its subscriptions are gone too, so there is nothing to take off.
        auto tree = weak.lock();
        if (!tree) return;
        for (const auto& path : keys) {
            // Caught per path, so one that is already cleared doesn't stop the rest from being
            // unsubscribed.
            try {
                tree->Off(path, handler);
            } catch (const Logic::Data::KeyNotFoundException&) {
            }
        }
    };
}

UnbindAction ArtPrefab::UseState(StateAction act, const std::vector<const IArtKey<>*>& keys) {
    std::vector<KeyPath> paths;
    for (const IArtKey<>* key : keys)
        if (key) paths.push_back(key->Keys());
    return UseState(std::move(act), paths);
}

// Copies changes one way, from a key of this view to a key of the target tree. The current value
// is not copied when the pipe is set up. The target is held weakly, and once it is gone, or if it
// was null, changes are ignored.
UnbindAction ArtPrefab::UsePipe(const IArtKey<>& key, std::shared_ptr<IDataObserver> target,
                                const IArtKey<>& targetKey) {
    std::weak_ptr<IDataObserver> to = target;
    const KeyPath from = key.Keys();
    const KeyPath into = targetKey.Keys();
    return UseState(
        [to, from, into](const ContextPtr& context, IDataObserver& data) {
            // The original context is passed along, so observers of the target see the same source
            // as those of this view.
            if (auto tree = to.lock()) tree->SetAndChange(context, into, data.Get(from));
        },
        std::vector<KeyPath>{from});
}

// Writes the event's data into a tree under the path in the event's name. Each leading "../" moves
// the target one parent view up.
void ArtPrefab::OnAction(const std::optional<std::string>& uri) {
    if (!uri || IsDestroyed()) return;
    std::string rest = *uri;
    IArtPrefab* target = this;
    // For "../../a" the first pass leaves "../a" and the parent, the second leaves "a" and the
    // grandparent. Running out of parents makes the target null and the action is dropped.
    while (target && StartsWithParent(rest)) {
        rest.erase(0, 3);
        target = target->PrefabParent();
    }
    if (!target) return;
    auto own = Data();
    auto into = target->Data();
    // A view outside every logic has nowhere to write.
    if (!own || !into) return;
    // The event is built from this view's own data even when it is written to a parent's tree.
    const Logic::Ui::Event event = UiLogic::CreateEvent(*own, rest);
    into->SetAndChange(ContextOr("ArtPrefab.OnAction." + rest), Logic::Data::SplitKeys(event.name),
                       Logic::Object(event.data));
}

// Hands the uri over whole; no "../" is resolved here, unlike in OnAction.
void ArtPrefab::OnPrefab(const std::optional<std::string>& uri) {
    if (!uri || IsDestroyed()) return;
    UiLogic* logic = UiLogic::GetUiLogic(GetGameObject());
    if (!logic || logic->Destroyed()) return;
    logic->OnPrefab(ContextOr("ArtPrefab.OnPrefab." + *uri), uri);
}

void ArtPrefab::OnClose() {
    if (IsDestroyed()) return;
    UiLogic* logic = UiLogic::GetUiLogic(GetGameObject());
    if (!logic || logic->Gone()) return;
    auto boot = Logic::Pb::IBoot::GetInstance();
    // Closing is a routine run by the boot, so the view is still there when this returns. Without
    // a boot nothing is posted.
    if (boot) boot->Post(logic->OnClosing(ContextOr("ArtPrefab.OnClose")));
}

std::shared_ptr<IArtPrefabObserver> ArtPrefab::On(std::vector<const IArtKey<>*> keys) {
    return ArtPrefabObserver::Make(*this, std::move(keys));
}

engine::Routine ArtPrefab::PlayAnimation(std::string uri) {
    return PlaySteps(engine::Ref<ArtPrefab>(this), std::move(uri));
}

// Does nothing on a view without an animator. The uri yields both the animation names and the
// values the animator reads from its context.
engine::Routine ArtPrefab::PlaySteps(engine::Ref<ArtPrefab> self, std::string uri) {
    engine::GameObject* object = self ? self->GetGameObject() : nullptr;
    IArtAnimator* animator = object ? object->GetComponent<IArtAnimator>() : nullptr;
    if (!animator) co_return;
    auto data = self->Data();
    // Stands in for a missing data tree, so a uri can still be parsed on a view outside any logic.
    Logic::Data::DataObserver empty;
    const Logic::Ui::Event event = UiLogic::CreateEvent(data ? *data : empty, uri);
    auto context = std::make_shared<ArtAnimatorContext>();
    for (const auto& [key, value] : event.data) context->SetValue(key, value);
    std::vector<std::string> names;
    std::size_t start = 0;
    // Splits the name at commas: "in,loop" gives "in" up to index 2, then "loop" from index 3 to
    // the end. An empty part stays an empty name, so "a,,b" gives three.
    for (;;) {
        const std::size_t comma = event.name.find(',', start);
        names.push_back(event.name.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    engine::Routine played = animator->PlayAnimation(std::move(context), std::move(names));
    co_yield std::move(played);
}

// Starts at once beside whatever is playing; EnqueuePlayAnimation plays one after another.
void ArtPrefab::OnPlayAnimation(const std::string& uri) {
    PostCoroutine(PlayAnimation(uri));
}

// Only the first call creates the queue and posts its loop. The queue is then kept even when
// empty, so a later call just adds to it and no second loop can start.
void ArtPrefab::EnqueuePlayAnimation(const std::string& uri) {
    const bool first = !_animators;
    if (first) _animators = std::make_unique<std::deque<engine::Routine>>();
    _animators->push_back(PlayAnimation(uri));
    if (first) Post(QueueLoop(engine::Ref<ArtPrefab>(this)));
}

engine::Routine ArtPrefab::QueueLoop(engine::Ref<ArtPrefab> self) {
    while (self && !self->IsDestroyed()) {
        // An inactive view keeps its queue and resumes with it when active again.
        if (self->IsActiveAndEnabled() && self->_animators && !self->_animators->empty()) {
            engine::Routine next = std::move(self->_animators->front());
            self->_animators->pop_front();
            // Runs to its end, or until the view goes. The guard is a named local: gcc 12 destroys
            // temporaries of a co_yield expression twice, and this one holds a reference count.
            ArtCoroutine::Predicate alive = [self] { return self && !self->IsDestroyed(); };
            engine::Routine guarded = ArtCoroutine::IsAvailable(std::move(next), std::move(alive));
            co_yield std::move(guarded);
        }
        // Also reached after an animation, so at least one end of frame lies between two queued
        // ones, and an idle loop checks once a frame.
        co_yield engine::WaitForEndOfFrame();
    }
}

std::shared_ptr<Zur::IZurContext> ArtPrefab::GetZurContext() {
    return _openContext ? _openContext->ZurContext() : nullptr;
}

// Activation comes first, so an object in both lists ends up inactive.
void ArtPrefab::Awake() {
    for (const auto& object : startActiveObjects)
        if (auto* alive = object.Get()) alive->SetActive(true);
    for (const auto& object : startUnActiveObjects)
        if (auto* alive = object.Get()) alive->SetActive(false);
}

// Each live observer gets an end marker, which lets routines suspended in Wait finish. The open
// context then forgets the view, while its address is still valid, and the base class cleans up
// last.
void ArtPrefab::OnDestroy() {
    auto observers = *_onKeys;
    for (const auto& observer : observers) observer->EnqueueEnd();
    if (auto context = _openContext) context->ClosePrefab(*this);
    UiLogicBehaviour::OnDestroy();
}

void ArtPrefab::OnOpen(const std::optional<std::string>& uri) {
    if (!uri) return;
    Post(PageSteps(engine::Ref<ArtPrefab>(this), *uri, false));
}

void ArtPrefab::OnReplace(const std::optional<std::string>& uri) {
    if (!uri) return;
    Post(PageSteps(engine::Ref<ArtPrefab>(this), *uri, true));
}

// Opens the page named by the uri and, when replacing, removes the old one afterwards. The view is
// needed only before the first yield; from then on the routine uses its own locals, so it can
// finish after the view is gone.
engine::Routine ArtPrefab::PageSteps(engine::Ref<ArtPrefab> self, std::string uri, bool replace) {
    if (!self) co_return;
    auto data = self->Data();
    Logic::Data::DataObserver empty;
    Logic::Ui::Event event = UiLogic::CreateEvent(data ? *data : empty, uri);
    const ContextPtr context =
        self->ContextOr((replace ? "ArtPrefab.OnReplace." : "ArtPrefab.OnOpen.") + uri);
    auto openContext = std::dynamic_pointer_cast<IArtOpenContext>(context);
    engine::Engine* engine = engine::Engine::Current();
    // What will be replaced is noted before opening, since the new page may become the active one.
    // The scene is kept by name, so no pointer to it is used after the yields.
    engine::Scene* oldScene = replace && engine ? engine->Scenes().ActiveScene() : nullptr;
    const std::string oldSceneName = oldScene ? oldScene->Name() : std::string();
    std::shared_ptr<Logic::Ui::UiPage> oldPage = replace ? Logic::Ui::UiPage::GetActivePage() : nullptr;

    auto page = std::make_shared<Logic::Ui::UiPage>();
    // Shared with the callback, which reports the result while this routine is suspended.
    auto error = std::make_shared<std::exception_ptr>();
    // Must come before the opening starts: if the current view closes meanwhile, the context
    // doesn't end.
    if (openContext) openContext->PageWillOpen(page);
    Logic::Ui::UiPage::OpenResult onResult = [error](std::exception_ptr e) { *error = std::move(e); };
    engine::Routine opening =
        page->Open(context, event.name, Logic::Object(std::move(event.data)), std::move(onResult));
    co_yield std::move(opening);
    // Leaving here keeps the old page or scene in place when the new one fails to open.
    if (*error) {
        if (openContext || replace) context->Log(engine::ExceptionMessage(*error));
        co_return;
    }
    engine::Scene* scene = page->GetScene();
    if (openContext && !scene) co_return;
    // The new page is already open at this point. An old page closes itself; a scene that belongs
    // to no page is unloaded by name.
    if (replace) {
        if (oldPage)
            co_yield oldPage->Close(context);
        else if (engine && !oldSceneName.empty()) {
            auto unloading = engine->Scenes().UnloadScene(oldSceneName);
            if (unloading) co_yield unloading;
        }
    }
    if (!openContext) co_return;
    if (scene) {
        // Only the first root object with a view joins the context; views on later roots are left
        // alone.
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (auto* view = scene->Root(i)->GetComponent<IArtPrefab>()) {
                view->OpenContext(openContext);
                break;
            }
        }
    }
    // Called after the view has joined, because PageDidOpen ends a context that has no current
    // view.
    openContext->PageDidOpen(page);
}

}  // namespace ArtCore
