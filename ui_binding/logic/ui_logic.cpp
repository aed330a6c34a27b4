/*
 * Runs a screen part's logic around its own data tree. Start subscribes to store changes, finds
 * the page, hangs the tree under a parent and sets up the bindings, and only then defers the
 * storage reads and OnLoad, so the bindings already listen when those values arrive. Actions parse
 * a uri text into a name and arguments evaluated against the tree, then write them, emit them on
 * the page, or pass them to the app or a child view. Interceptors and property setter factories
 * are static lists shared by all logics. OnDestroy takes the handlers off before it disposes of
 * the tree.
 */
#include "ui_binding/logic/ui_logic.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/storage/storage.h"
#include "core/logic/value.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "launch/framework/assets/snap_addressable.h"
#include "ui_binding/app.h"
#include "ui_binding/data/key_path.h"
#include "ui_binding/logic/ui_logic_properties.h"
#include "ui_binding/select/ui_action_text.h"
#include "ui_binding/ui_page.h"

namespace Logic::Ui {

namespace {

int& AutoId() {
    static int autoId = 0;
    return autoId;
}

std::vector<std::shared_ptr<IUiLogicInterceptor>>& Interceptors() {
    static std::vector<std::shared_ptr<IUiLogicInterceptor>> interceptors;
    return interceptors;
}

// A copy: an interceptor may add another while it is asked.
std::vector<std::shared_ptr<IUiLogicInterceptor>> EachInterceptor() {
    return Interceptors();
}

std::vector<UiLogic::PropertySetterFactory> BuiltInSetters() {
    std::vector<UiLogic::PropertySetterFactory> factories;
    // Answers "active" for whatever component it is asked about, so the first component of an
    // object already matches. The setter keeps a Ref and looks up the object on each call, which
    // turns a write to a dead target into a no-op.
    factories.push_back([](engine::Component& target, const std::string& name) -> UiLogic::PropertySetter {
        if (name != "active") return {};
        engine::Ref<engine::Component> ref(&target);
        return [ref](const Logic::Object& value) {
            engine::Component* alive = ref.Get();
            if (alive && alive->GetGameObject())
                alive->GetGameObject()->SetActive(Value::BooleanValue(value));
        };
    });
    factories.push_back(&ComponentPropertySetter);
    return factories;
}

std::vector<UiLogic::PropertySetterFactory>& PropertySetters() {
    // Built on first use, so a registration made from another file's static initialiser still
    // finds the built-in setters in place.
    static std::vector<UiLogic::PropertySetterFactory> factories = BuiltInSetters();
    return factories;
}

// Empty text gives no path at all instead of an empty one. The difference matters to IsChangeKeys,
// where an empty path would match every change.
std::optional<Data::KeyPath> KeysOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return Data::SplitKeys(text);
}

// Runs the routine on the boot and not on this component, so it does not stop when the component
// is disabled or destroyed. Without a boot it is dropped.
void Post(engine::Routine routine) {
    if (auto boot = Pb::IBoot::GetInstance()) boot->Post(std::move(routine));
}

}  // namespace

const std::optional<Data::KeyPath>& LogicStorage::SourceKeys() const {
    // The outer optional tells whether the text has been split, the inner one whether there was a
    // path. The result is kept, so a change to source after the first call is not seen.
    if (!sourceKeys_) sourceKeys_ = KeysOf(source);
    return *sourceKeys_;
}

const std::optional<Data::KeyPath>& LogicStorage::TargetKeys() const {
    if (!targetKeys_) targetKeys_ = KeysOf(target);
    return *targetKeys_;
}

UiLogic::UiLogic() : id_(++AutoId()), data_(std::make_shared<Data::DataObserver>()) {}

// A logic the engine never told of its destruction must still leave no handler on a tree that
// a child may keep alive, and none on the boot.
UiLogic::~UiLogic() {
    // Each Off has its own try block: an exception leaving a destructor would end the program, and
    // one failure must not keep the other handlers from being removed. After OnDestroy the list is
    // empty and nothing happens here.
    for (auto& binding : bindings_) {
        try {
            binding->format->Off(*data_, binding->handler);
        } catch (...) {
        }
    }
    Unsubscribe();
}

std::string UiLogic::Name() const {
    return GetGameObject() ? GetGameObject()->Name() : std::string();
}

void UiLogic::Start() {
    UiBehaviour::Start();
    if (auto boot = Pb::IBoot::GetInstance()) {
        engine::Ref<UiLogic> self(this);
        // Kept in a member because Unsubscribe has to hand the same callback to Off. It captures a
        // Ref and not the bare pointer, so a late event finds an empty reference.
        storageDataChanged_ = Pb::EventCallback([self](const std::shared_ptr<Pb::IContext>& context,
                                                       const std::string& name, const Logic::Object& data) {
            if (UiLogic* alive = self.Get(); alive && !alive->Destroyed())
                alive->OnStorageDataChanged(context, name, data);
        });
        boot->On(Storage::Storage::EventDataChanged, storageDataChanged_);
        storageSubscribed_ = true;
    }
    FindPage();
    auto context = NewContext("UiLogic.OnLoad");

    // A tree that already has a parent keeps it. Otherwise an explicit parent comes first, then
    // the opener, then the app's tree. The opener is known here only if OpenPrefab ran before
    // Start.
    if (!data_->Parent()) {
        UiLogic* opener = PrefabParent();
        // A logic named as its own parent is passed over, since its tree would otherwise hang
        // under itself. disabledAutoParent switches off only the opener step, so such a child view
        // lands under the app's tree.
        if (parent && parent.Get() != this) {
            data_->Parent(parent->Data());
        } else if (opener && !disabledAutoParent) {
            data_->Parent(opener->Data());
        } else {
            data_->Parent(App::Data());
        }
    }
    for (const auto& bind : dataBind) Bind(bind);
    // When two entries share a name, the later one wins.
    for (const auto& entry : prefab) prefabs_.insert_or_assign(entry.name, entry.prefab);
    for (const auto& entry : storage) {
        // Both texts must be non-empty, which also guarantees that TargetKeys() holds a value when
        // it is dereferenced below.
        if (entry.source.empty() || entry.target.empty()) continue;
        Defer(OnGetStorage(context, entry.source, *entry.TargetKeys()));
    }
    // Queued behind the storage reads. Deferred routines run in queue order, so the storage values
    // are in the tree before this OnLoad begins.
    Defer(OnLoad(context));
}

// Takes the opener's page, or for a logic without an opener the page of the nearest logic above.
// An opener that has no page does not lead to a search upwards. After that come the scene's page,
// the loading page and the active page. With none of them the logic stays unregistered.
void UiLogic::FindPage() {
    std::shared_ptr<IUiPage> page;
    engine::GameObject* object = GetGameObject();
    if (UiLogic* opener = PrefabParent()) {
        page = opener->Page();
    } else if (object && object->Parent()) {
        if (UiLogic* above = GetUiLogic(object->Parent())) page = above->Page();
    }
    if (!page) {
        engine::Scene* scene = object ? object->GetScene() : nullptr;
        page = UiPage::GetPage(scene);
        if (!page) page = UiPage::GetLoadingPage();
        if (!page) page = UiPage::GetActivePage();
    }
    page_ = page;
    if (page) page->AddLogic(*this);
}

std::shared_ptr<Pb::IContext> UiLogic::NewContext(const std::string& name) {
    if (auto page = Page()) return page->NewContext(name);
    auto boot = Pb::IBoot::GetInstance();
    // Without the root router there is nothing to route through, but actions still write.
    std::shared_ptr<Pb::IContext> context =
        boot ? std::shared_ptr<Pb::IContext>(boot->NewContext(name))
             : std::make_shared<Logic::Context>(name, Logic::Context::NewID(), "");
    engine::Ref<UiLogic> self(this);
    // The tag is a function that finds the scene through a Ref when it is called, so it gives the
    // current name, or empty text once the logic is gone.
    context->SetTag("scene", [self] {
        UiLogic* alive = self.Get();
        engine::GameObject* object = alive ? alive->GetGameObject() : nullptr;
        engine::Scene* scene = object ? object->GetScene() : nullptr;
        return scene ? scene->Name() : std::string();
    });
    return context;
}

// Resolves the setters first, then subscribes, then applies the first value. A bind without a
// format, property or targets is ignored, and dead targets are skipped.
void UiLogic::Bind(const LogicDataBind& bind) {
    if (bind.format.empty() || bind.property.empty() || bind.targets.empty()) return;
    auto binding = std::make_unique<Binding>();
    binding->format = std::make_shared<Data::DataFormat>(bind.format);
    for (const auto& target : bind.targets) {
        engine::GameObject* object = target.Get();
        if (!object) continue;
        bool bound = false;
        for (auto* component : object->GetComponents<engine::Component>()) {
            // The first component with a matching setter takes the property; further components of
            // the same object are not asked.
            if (auto setter = GetPropertySetter(*component, bind.property)) {
                binding->setters.push_back(std::move(setter));
                bound = true;
                break;
            }
        }
        // A misspelt or unknown property would otherwise leave the target silently unbound.
        if (!bound)
            engine::Debug::LogWarning("UiLogic '" + Name() + "': no component of '" + object->Name() +
                                      "' has the property '" + bind.property + "'");
    }
    // Evaluated before subscribing, so a format that throws here leaves no handler on the tree.
    const Logic::Object initial = binding->format->GetValue(*data_);
    // The handler may keep this pointer because the binding lives on the heap and does not move
    // when bindings_ grows. It has to be taken off the tree before the binding is freed, as
    // OnDestroy does.
    Binding* raw = binding.get();
    raw->handler = Data::OnDataObserver(
        [this, raw](const Data::ContextPtr&, Data::IDataObserver&, const Data::KeyPath&) {
            if (Destroyed()) return;
            // The whole format is evaluated again whichever path changed, because one format can
            // read several. Null is passed on to the setters here, unlike the first value.
            const Logic::Object value = raw->format->GetValue(*data_);
            for (const auto& setter : raw->setters) setter(value);
        });
    raw->format->On(*data_, raw->handler);
    bindings_.push_back(std::move(binding));
    // A null first value is not applied, so the targets keep what the view gave them until the
    // tree has something to show.
    if (!initial.IsNull())
        for (const auto& setter : raw->setters) setter(initial);
}

engine::Routine UiLogic::OnLoad(std::shared_ptr<Pb::IContext> context) {
    // Passes only the path, without a new value, so that handlers on "data" react to what was
    // stored before they were attached, such as the arguments OpenPrefab writes.
    if (!data_->Get({"data"}).IsNull()) data_->ChangeKeys(context, {"data"});
    co_return;
}

// The arguments are taken by value because the routine outlives the call that created it.
engine::Routine UiLogic::OnGetStorage(std::shared_ptr<Pb::IContext> context, std::string source,
                                      Data::KeyPath targetKeys) {
    // Shared with the callback, which may still be held by the store after this routine has been
    // stopped.
    auto answer = std::make_shared<Logic::Object>();
    std::shared_ptr<Pb::IRouteContext> route = context ? context->As<Pb::IRouteContext>() : nullptr;
    if (route) {
        engine::Routine get = Storage::Storage::Get(
            route, source, [answer](const Logic::Object& value, std::exception_ptr error) {
                *answer = error ? Logic::Object() : value;
            });
        co_yield std::move(get);
    }
    // Null is written when the read failed or the context has no route, so an old value at the
    // target does not survive a failed refresh.
    if (!Destroyed()) data_->SetAndChange(context, targetKeys, *answer);
}

void UiLogic::OnStorageDataChanged(const std::shared_ptr<Pb::IContext>& context, const std::string&,
                                   const Logic::Object& data) {
    // Held in a local because fields points into it.
    const Logic::Object dictionary = Value::GetDictionary(data);
    const Dictionary* fields = dictionary.As<Dictionary>();
    if (!fields) return;
    // The store always names the changed path; without one there is nothing to match.
    const List* list = fields->Get("keys").As<List>();
    if (!list) return;
    Data::KeyPath keys;
    // A key without a text form becomes empty text and is not skipped, which keeps the later keys
    // at their positions.
    for (const Logic::Object& key : *list) keys.push_back(Value::StringValue(key).value_or(""));
    OnStorageDataChange(context, keys, fields->Get("data"));
}

// The new value is not used: the store is read again for each binding it touches.
void UiLogic::OnStorageDataChange(const std::shared_ptr<Pb::IContext>& context,
                                  const Data::KeyPath& changeKeys, const Logic::Object&) {
    for (const auto& entry : storage) {
        // An entry with an empty source never matches, and one with an empty target has nowhere to
        // write.
        if (!IsChangeKeys(changeKeys, entry.SourceKeys()) || !entry.TargetKeys()) continue;
        // Posted and not deferred, so on an active component the read does not wait for the next
        // pass. Every matching event starts a read of its own.
        PostCoroutine(OnGetStorage(context, entry.source, *entry.TargetKeys()));
    }
}

void UiLogic::Unsubscribe() {
    // The flag lets both OnDestroy and the destructor call this, with Off reaching the boot at
    // most once.
    if (!storageSubscribed_) return;
    storageSubscribed_ = false;
    if (auto boot = Pb::IBoot::GetInstance())
        boot->Off(Storage::Storage::EventDataChanged, storageDataChanged_);
}

// The order matters: the page is told while page_ can still be locked, and the bindings go off
// while the tree still holds their handlers. The base comes last and sets the flag that
// Destroyed() reports.
void UiLogic::OnDestroy() {
    if (auto page = Page()) page->RemoveLogic(*this);
    page_.reset();
    Unsubscribe();
    for (auto& binding : bindings_) binding->format->Off(*data_, binding->handler);
    bindings_.clear();
    data_->Dispose();
    UiBehaviour::OnDestroy();
}

// The first interceptor to answer false stops the write, and neither the remaining ones nor
// OnDidAction are called. With a null tree nothing is written, but the interceptors are still
// asked and told.
void UiLogic::Write(const std::shared_ptr<Pb::IContext>& context, Data::IDataObserver* tree,
                    const Event& event) {
    for (const auto& interceptor : EachInterceptor())
        if (!interceptor->OnWillAction(*this, context, event)) return;
    if (tree) tree->SetAndChange(context, Data::SplitKeys(event.name), Logic::Object(event.data));
    for (const auto& interceptor : EachInterceptor()) interceptor->OnDidAction(*this, context, event);
}

void UiLogic::OnAction(const std::optional<std::string>& uri) {
    if (!uri || Destroyed()) return;
    const Event event = CreateEvent(*data_, *uri);
    Write(NewContext("UiLogic.OnAction." + *uri), data_.get(), event);
}

void UiLogic::OnParentAction(const std::optional<std::string>& uri) {
    if (!uri || Destroyed()) return;
    // The arguments come from this logic's own tree; only the write goes to the one above.
    const Event event = CreateEvent(*data_, *uri);
    auto* object = GetGameObject();
    const auto tree = GetData(object ? object->Parent() : nullptr);
    Write(NewContext("UiLogic.OnParentAction." + *uri), tree.get(), event);
}

void UiLogic::OnClick(const std::optional<std::string>& uri) {
    auto page = Page();
    // Without a page there is nowhere to emit. Interceptors are not asked about clicks.
    if (!uri || !page || Destroyed()) return;
    const Event event = CreateEvent(*data_, *uri);
    page->Emit(NewContext("UiLogic.OnClick." + *uri), event.name, Logic::Object(event.data));
}

void UiLogic::OnOpen(const std::optional<std::string>& uri) {
    if (!uri) return;
    OnOpen(NewContext("UiLogic.OnOpen." + *uri), uri);
}

void UiLogic::OnOpen(std::shared_ptr<Pb::IContext> context, const std::optional<std::string>& uri) {
    if (!uri || Destroyed()) return;
    Event event = CreateEvent(*data_, *uri);
    // The boot carries the routine on even if opening the page takes this logic down.
    Post(App::Open(std::move(context), event.name, Logic::Object(std::move(event.data)), Pb::IRouter::Done));
}

void UiLogic::OnReplace(const std::optional<std::string>& uri) {
    if (!uri) return;
    OnReplace(NewContext("UiLogic.OnReplace." + *uri), uri);
}

void UiLogic::OnReplace(std::shared_ptr<Pb::IContext> context, const std::optional<std::string>& uri) {
    if (!uri || Destroyed()) return;
    Event event = CreateEvent(*data_, *uri);
    // Posted to the boot for the same reason, which weighs more here: the page being replaced may
    // be the one that holds this logic.
    Post(App::Replace(std::move(context), event.name, Logic::Object(std::move(event.data)),
                      Pb::IRouter::Done));
}

void UiLogic::OnPrefab(const std::optional<std::string>& uri) {
    if (!uri) return;
    OnPrefab(NewContext("UiLogic.OnPrefab." + *uri), uri);
}

void UiLogic::OnPrefab(std::shared_ptr<Pb::IContext> context, const std::optional<std::string>& uri) {
    if (!uri || Destroyed()) return;
    const Event event = CreateEvent(*data_, *uri);
    // Asked before anything is created, so a refusal leaves no view behind.
    for (const auto& interceptor : EachInterceptor())
        if (!interceptor->OnPrefabWillOpen(this, context, event)) return;
    // An unknown name throws out of OnPrefab, after the interceptors have agreed but before any
    // view exists.
    engine::GameObject* view = CreatePrefab(event.name);
    OpenPrefab(context, *view, Logic::Object(event.data));
}

engine::GameObject* UiLogic::CreatePrefab(const std::string& name) {
    auto found = prefabs_.find(name);
    if (found == prefabs_.end() || !found->second) throw std::runtime_error("not found prefab " + Name());
    return Corvane::Assets::SnapAddressable::InstantiateGameObject(*found->second, nullptr);
}

// Interceptors hear OnPrefabDidOpen once the view is parented and placed, but before the child has
// its data, and OnPrefabDidLoad after the data is written. One that needs the arguments must use
// the second.
void UiLogic::OpenPrefab(const std::shared_ptr<Pb::IContext>& context, engine::GameObject& view,
                         const Logic::Object& data) {
    engine::GameObject* own = GetGameObject();
    view.SetParent(own);
    if (engine::Transform* transform = view.GetTransform()) {
        // Reset after parenting, because both values are relative to the parent: the view then
        // sits at this object's origin at its normal scale.
        transform->localPosition = {};
        transform->localScale = {1, 1, 1};
    }
    for (const auto& interceptor : EachInterceptor()) interceptor->OnPrefabDidOpen(this, context, view);
    // A view without a logic of its own would find this one: it is not its own opener.
    if (UiLogic* child = GetUiLogic(&view); child && child != this) {
        // The child's Start reads this for its page and its tree's parent, so it must be set
        // first.
        child->prefabParent_ = engine::Ref<UiLogic>(this);
        // A flag apart from prefabParent_, because that reference empties when the opener dies,
        // and OnClosing must still know that this is a child view and not a page.
        child->openedAsChild_ = true;
        child->data_->SetAndChange(context, {"data"}, data);
    }
    for (const auto& interceptor : EachInterceptor()) interceptor->OnPrefabDidLoad(this, context, view);
}

void UiLogic::OnClose() {
    Post(OnClosing(NewContext("UiLogic.OnClose")));
}

engine::Routine UiLogic::OnClosing(std::shared_ptr<Pb::IContext> context) {
    if (openedAsChild_) {
        // Checked again around every interceptor, since one of them may destroy the view while it
        // is asked.
        engine::Ref<engine::GameObject> own(GetGameObject());
        for (const auto& interceptor : EachInterceptor()) {
            if (!own) co_return;
            // True means the interceptor takes the close over. This is the opposite sense to
            // OnWillAction and OnPrefabWillOpen, where false stops the operation.
            if (interceptor->OnPrefabWillClose(this, context, *own)) co_return;
        }
        if (own) engine::Object::Destroy(own.Get());
        co_return;
    }
    if (auto page = Page()) Post(page->Close(std::move(context)));
}

void UiLogic::OnSceneActive() {
    for (const auto& object : sceneActiveObjects)
        if (engine::GameObject* alive = object.Get()) alive->SetActive(true);
}

// The earlier state is not remembered: an object that was already inactive is switched on by the
// next OnSceneActive like the others.
void UiLogic::OnSceneUnActive() {
    for (const auto& object : sceneActiveObjects)
        if (engine::GameObject* alive = object.Get()) alive->SetActive(false);
}

std::shared_ptr<Data::IDataObserver> UiLogic::GetData(engine::GameObject* object) {
    UiLogic* logic = GetUiLogic(object);
    return logic ? logic->Data() : nullptr;
}

std::shared_ptr<Data::IDataObserver> UiLogic::GetData(const engine::Scene& scene) {
    // Looks only at components on the root objects themselves, in root order, and not at their
    // children. The first logic found wins.
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        if (auto* logic = scene.Root(i)->GetComponent<UiLogic>()) return logic->Data();
    return nullptr;
}

UiLogic* UiLogic::GetUiLogic(engine::GameObject* object) {
    for (; object; object = object->Parent())
        if (auto* logic = object->GetComponent<UiLogic>()) return logic;
    return nullptr;
}

EventDataFormat UiLogic::CreateEventDataFormat(const std::string& uri) {
    UiActionText text = ParseUiActionText(uri);
    EventDataFormat event{std::move(text.Name), {}};
    // If a key occurs twice, the last format is kept.
    for (auto& [key, format] : text.Formats) event.data.insert_or_assign(key, std::move(format));
    return event;
}

Event UiLogic::CreateEvent(Data::IDataObserver& tree, const std::string& uri) {
    EventDataFormat formats = CreateEventDataFormat(uri);
    Event event{std::move(formats.name), {}};
    for (const auto& [key, format] : formats.data) {
        Logic::Object value = format.GetValue(tree);
        // An argument that evaluates to null is left out, so the receiver finds the key missing
        // and not a null under it.
        if (!value.IsNull()) event.data.Set(key, std::move(value));
    }
    return event;
}

// True when either path is a prefix of the other, since a change above or below a watched path
// both affect it. For keys {user, coins}, a change of {user} compares one key and matches, {user,
// coins, max} compares two and matches, and {user, gems} differs at index 1 and does not. An empty
// change path matches every present path.
bool UiLogic::IsChangeKeys(const Data::KeyPath& changeKeys, const std::optional<Data::KeyPath>& keys) {
    if (!keys) return false;
    const std::size_t common = std::min(changeKeys.size(), keys->size());
    for (std::size_t i = 0; i < common; ++i)
        if (changeKeys[i] != (*keys)[i]) return false;
    return true;
}

UiLogic::PropertySetter UiLogic::GetPropertySetter(engine::Component& target, const std::string& name) {
    // A copy, because a factory that registers another while being asked would invalidate the
    // iterators of the shared list.
    const auto factories = PropertySetters();
    for (const auto& factory : factories)
        if (auto setter = factory(target, name)) return setter;
    return {};
}

void UiLogic::AddPropertySetter(PropertySetterFactory factory) {
    // Put at the front, so the newest factory is asked first and can override a built-in property.
    if (factory) PropertySetters().insert(PropertySetters().begin(), std::move(factory));
}

void UiLogic::AddInterceptor(std::shared_ptr<IUiLogicInterceptor> interceptor) {
    if (interceptor) Interceptors().push_back(std::move(interceptor));
}

void UiLogic::ResetPropertySettersForTests() {
    PropertySetters() = BuiltInSetters();
}

// Clears only the interceptors; added property setters stay until ResetPropertySettersForTests.
void UiLogic::ResetForTests() {
    Interceptors().clear();
}

}  // namespace Logic::Ui
