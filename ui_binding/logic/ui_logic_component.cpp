#include "ui_binding/logic/ui_logic_component.h"

#include <cstdlib>
#include <utility>

#include "core/logic/value.h"
#include "engine/ui/text.h"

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

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "+" is a space; a "%" without two hex digits stays as it stands.
std::string UrlDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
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
                break;
            }
        }
    }
    const Logic::Object initial = binding->format->GetValue(*data_);
    Binding* raw = binding.get();
    raw->handler = Data::OnDataObserver(
        [this, raw](const Data::ContextPtr&, Data::IDataObserver&, const Data::KeyPath&) {
            if (Destroyed()) return;
            const Logic::Object value = raw->format->GetValue(*data_);
            for (const auto& setter : raw->setters) setter(value);
        });
    raw->format->On(*data_, raw->handler);
    bindings_.push_back(std::move(binding));
    if (!initial.IsNull())
        for (const auto& setter : raw->setters) setter(initial);
}

void UiLogic::OnDestroy() {
    for (auto& binding : bindings_) binding->format->Off(*data_, binding->handler);
    bindings_.clear();
    data_->Dispose();
    UiBehaviour::OnDestroy();
}

void UiLogic::OnAction(const std::optional<std::string>& uri) {
    if (!uri || Destroyed()) return;
    Event event = CreateEvent(*data_, *uri);
    data_->SetAndChange(nullptr, Split(event.name, '.'), Logic::Object(std::move(event.data)));
}

void UiLogic::OnParentAction(const std::optional<std::string>& uri) {
    if (!uri || Destroyed()) return;
    Event event = CreateEvent(*data_, *uri);
    auto* object = GetGameObject();
    const auto tree = GetData(object ? object->Parent() : nullptr);
    if (tree) tree->SetAndChange(nullptr, Split(event.name, '.'), Logic::Object(std::move(event.data)));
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
    EventDataFormat event;
    const std::size_t question = uri.find('?');
    event.name = uri.substr(0, question);
    if (question == std::string::npos) return event;
    for (const auto& part : Split(uri.substr(question + 1), '&')) {
        const auto pieces = Split(part, '=');
        if (pieces.size() < 2) continue;
        event.data.insert_or_assign(pieces[0], Data::DataFormat(UrlDecode(pieces[1])));
    }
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

bool UiLogic::IsChangeKeys(const Data::KeyPath& changeKeys, const std::optional<Data::KeyPath>& keys) {
    if (!keys) return false;
    const std::size_t common = std::min(changeKeys.size(), keys->size());
    for (std::size_t i = 0; i < common; ++i)
        if (changeKeys[i] != (*keys)[i]) return false;
    return true;
}

UiLogic::PropertySetter UiLogic::GetPropertySetter(engine::Component& target, const std::string& name) {
    const auto factories = PropertySetters();
    for (const auto& factory : factories)
        if (auto setter = factory(target, name)) return setter;
    return {};
}

void UiLogic::AddPropertySetter(PropertySetterFactory factory) {
    if (factory) PropertySetters().insert(PropertySetters().begin(), std::move(factory));
}

void UiLogic::ResetPropertySettersForTests() {
    PropertySetters() = BuiltInSetters();
}

}  // namespace Logic::Ui::Components
