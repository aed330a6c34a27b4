/*
 * Ties a game object to a data tree: format strings are evaluated against the tree and pushed into
 * component properties, while action texts write data into a tree. On start the tree is linked to
 * its parent's, then each bind looks up its setters, subscribes its format and applies the current
 * value. Later changes rerun those setters until destruction removes the handlers. Setters come
 * from one shared list of factories, tried in order.
 */
#include "ui_binding/logic/ui_logic_component.h"

#include <cstdlib>
#include <utility>

#include "core/logic/value.h"
#include "engine/ui/text.h"
#include "ui_binding/data/key_path.h"
#include "ui_binding/select/ui_action_text.h"

namespace Logic::Ui::Components {

namespace {

int& AutoId() {
    static int autoId = 0;
    return autoId;
}

std::vector<UiLogic::PropertySetterFactory> BuiltInSetters() {
    std::vector<UiLogic::PropertySetterFactory> factories;
    factories.push_back([](engine::Component& target, const std::string& name) -> UiLogic::PropertySetter {
        if (name != "active") return {};
        // The setter outlives this lookup and may run after the component is destroyed, so it
        // holds a Ref and checks it on each call.
        engine::Ref<engine::Component> ref(&target);
        return [ref](const Logic::Object& value) {
            engine::Component* alive = ref.Get();
            if (alive && alive->GetGameObject())
                alive->GetGameObject()->SetActive(Value::BooleanValue(value));
        };
    });
    factories.push_back([](engine::Component& target, const std::string& name) -> UiLogic::PropertySetter {
        auto* text = dynamic_cast<engine::ui::Text*>(&target);
        if (!text || name != "text") return {};
        engine::Ref<engine::ui::Text> ref(text);
        return [ref](const Logic::Object& value) {
            if (auto* alive = ref.Get()) alive->SetText(Value::StringValue(value).value_or(""));
        };
    });
    return factories;
}

std::vector<UiLogic::PropertySetterFactory>& PropertySetters() {
    static std::vector<UiLogic::PropertySetterFactory> factories = BuiltInSetters();
    return factories;
}

}  // namespace

UiLogic::UiLogic() : id_(++AutoId()), data_(std::make_shared<Data::DataObserver>()) {}

// A logic the engine never told of its destruction must still leave no handler on a tree that
// a child may keep alive.
UiLogic::~UiLogic() {
    for (auto& binding : bindings_) {
        try {
            binding->format->Off(*data_, binding->handler);
        } catch (...) {
        }
    }
}

std::string UiLogic::Name() const {
    return GetGameObject() ? GetGameObject()->Name() : std::string();
}

void UiLogic::Start() {
    UiBehaviour::Start();
    // A parent already set on the tree is kept, and a logic naming itself is skipped, or its tree
    // would become its own parent. Linking comes first so the binds can read inherited values.
    if (!data_->Parent() && parent && parent.Get() != this) data_->Parent(parent->Data());
    for (const auto& bind : dataBind) Bind(bind);
}

void UiLogic::Bind(const LogicDataBind& bind) {
    if (bind.format.empty() || bind.property.empty() || bind.targets.empty()) return;
    auto binding = std::make_unique<Binding>();
    binding->format = std::make_shared<Data::DataFormat>(bind.format);
    for (const auto& target : bind.targets) {
        engine::GameObject* object = target.Get();
        if (!object) continue;
        for (auto* component : object->GetComponents<engine::Component>()) {
            if (auto setter = GetPropertySetter(*component, bind.property)) {
                binding->setters.push_back(std::move(setter));
                // One setter per target: for "text" the search passes over components that are not
                // a Text, while for "active" the first component already serves the whole object.
                break;
            }
        }
    }
    const Logic::Object initial = binding->format->GetValue(*data_);
    // The handler keeps this raw pointer; it stays valid when bindings_ grows, because only the
    // unique_ptr moves, not the Binding.
    Binding* raw = binding.get();
    raw->handler = Data::OnDataObserver(
        [this, raw](const Data::ContextPtr&, Data::IDataObserver&, const Data::KeyPath&) {
            if (Destroyed()) return;
            const Logic::Object value = raw->format->GetValue(*data_);
            // Null is passed on here, whereas the first pass below skips it and leaves the
            // property as it was.
            for (const auto& setter : raw->setters) setter(value);
        });
    raw->format->On(*data_, raw->handler);
    bindings_.push_back(std::move(binding));
    if (!initial.IsNull())
        for (const auto& setter : raw->setters) setter(initial);
}

void UiLogic::OnDestroy() {
    // Handlers come off before the bindings they point into are freed; clearing the list then
    // leaves the destructor nothing to remove.
    for (auto& binding : bindings_) binding->format->Off(*data_, binding->handler);
    bindings_.clear();
    data_->Dispose();
    UiBehaviour::OnDestroy();
}

void UiLogic::OnAction(const std::optional<std::string>& uri) {
    if (!uri || Destroyed()) return;
    Event event = CreateEvent(*data_, *uri);
    data_->SetAndChange(nullptr, Data::SplitKeys(event.name), Logic::Object(std::move(event.data)));
}

void UiLogic::OnParentAction(const std::optional<std::string>& uri) {
    if (!uri || Destroyed()) return;
    Event event = CreateEvent(*data_, *uri);
    auto* object = GetGameObject();
    // The values were read from this logic's own tree; the search starts one object up, so the
    // result lands in the next logic above.
    const auto tree = GetData(object ? object->Parent() : nullptr);
    if (tree) tree->SetAndChange(nullptr, Data::SplitKeys(event.name), Logic::Object(std::move(event.data)));
}

std::shared_ptr<Data::DataObserver> UiLogic::GetData(engine::GameObject* object) {
    UiLogic* logic = GetUiLogic(object);
    return logic ? logic->Data() : nullptr;
}

UiLogic* UiLogic::GetUiLogic(engine::GameObject* object) {
    for (; object; object = object->Parent())
        if (auto* logic = object->GetComponent<UiLogic>()) return logic;
    return nullptr;
}

EventDataFormat UiLogic::CreateEventDataFormat(const std::string& uri) {
    UiActionText text = ParseUiActionText(uri);
    EventDataFormat event{std::move(text.Name), {}};
    for (auto& [key, format] : text.Formats) event.data.insert_or_assign(key, std::move(format));
    return event;
}

Event UiLogic::CreateEvent(Data::IDataObserver& tree, const std::string& uri) {
    EventDataFormat formats = CreateEventDataFormat(uri);
    Event event{std::move(formats.name), {}};
    for (const auto& [key, format] : formats.data) {
        Logic::Object value = format.GetValue(tree);
        if (!value.IsNull()) event.data.Set(key, std::move(value));
    }
    return event;
}

// True when either path is a prefix of the other: a change at data matches data.tab and the
// reverse, while data.tab and data.list differ at index 1. An empty path matches any path; absent
// keys match nothing.
bool UiLogic::IsChangeKeys(const Data::KeyPath& changeKeys, const std::optional<Data::KeyPath>& keys) {
    if (!keys) return false;
    const std::size_t common = std::min(changeKeys.size(), keys->size());
    for (std::size_t i = 0; i < common; ++i)
        if (changeKeys[i] != (*keys)[i]) return false;
    return true;
}

UiLogic::PropertySetter UiLogic::GetPropertySetter(engine::Component& target, const std::string& name) {
    // Iterates over a copy, so a factory that registers another one cannot invalidate the loop.
    const auto factories = PropertySetters();
    for (const auto& factory : factories)
        if (auto setter = factory(target, name)) return setter;
    return {};
}

void UiLogic::AddPropertySetter(PropertySetterFactory factory) {
    // Goes in front, so a newer factory overrides older and built-in ones for the same property;
    // existing bindings keep the setters they have.
    if (factory) PropertySetters().insert(PropertySetters().begin(), std::move(factory));
}

void UiLogic::ResetPropertySettersForTests() {
    PropertySetters() = BuiltInSetters();
}

}  // namespace Logic::Ui::Components
