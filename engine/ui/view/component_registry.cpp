/*
 * Keeps a table from component type names to the functions that make a component and apply its
 * fields, and reads those fields from JSON with checks on their kind. Access to the table goes
 * through TheRegistry, which fills in the engine's types on first use. An apply function receives
 * a ComponentFields, whose readers look a field up, return a fallback or an empty result when it
 * is absent, and throw ViewAssetError when its kind is wrong. References between components are
 * ids, turned into pointers by the resolver given at construction.
 */
#include "engine/ui/view/component_registry.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/ui/view/view_asset.h"

namespace engine::view {

using nlohmann::json;

namespace detail {
// The engine's own UI types (ui_components.cpp).
void RegisterEngineComponents();
}  // namespace detail

namespace {

using Entry = ComponentRegistry::Type;

// The transparent std::less<> lets a string_view be looked up without building a std::string. The
// map's nodes do not move, so pointers to entries survive later insertions.
struct Registry {
    std::map<std::string, Entry, std::less<>> entries;
    bool engineTypes = false;
};

Registry& TheRegistry() {
    static Registry registry;
    // Registered lazily so that a test's reset and the first use both see the engine's types.
    if (!registry.engineTypes) {
        // The flag is set before the call because Register itself comes through TheRegistry. Set
        // afterwards, a registration made during the call would start the engine's registration
        // again without end.
        registry.engineTypes = true;
        detail::RegisterEngineComponents();
    }
    return registry;
}

// Words the kind of a value for error messages. Integers, unsigned values and floats all fall to
// the default.
const char* KindOf(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::string:
            return "a text";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "a number";
    }
}

// The object must hold the one key and nothing else, so {"ref": "a", "x": 1} is not taken as a
// reference.
bool IsRef(const json& v) {
    return v.is_object() && v.size() == 1 && v.contains("ref") && v["ref"].is_string();
}

}  // namespace

// The JSON is kept by reference and not copied, so it must outlive this reader; a temporary would
// leave it dangling. The context is the prefix of each error message.
ComponentFields::ComponentFields(const json& fields, std::string context, Resolver resolver)
    : fields_(fields), context_(std::move(context)), resolver_(std::move(resolver)) {}

// When the fields are not an object, each name counts as absent, so readers give their fallbacks
// instead of throwing.
const json* ComponentFields::Find(std::string_view name) const {
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &*it;
}

// Looks the field up again to say what it holds, so callers pass only what they wanted.
void ComponentFields::Fail(std::string_view name, std::string_view wanted) const {
    const json* v = Find(name);
    throw ViewAssetError(context_ + ", field '" + std::string(name) + "': wants " + std::string(wanted) +
                         ", has " + (v ? KindOf(*v) : "nothing"));
}

// A field set to null counts as present, though Ref returns a null pointer for it.
bool ComponentFields::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

// The fallback is for an absent field only: a field set to null is of the wrong kind and throws.
// Number, Int and Bool keep the same rule.
std::string ComponentFields::String(std::string_view name, std::string fallback) const {
    const json* v = Find(name);
    if (!v) return fallback;
    if (!v->is_string()) Fail(name, "a text");
    return v->get<std::string>();
}

double ComponentFields::Number(std::string_view name, double fallback) const {
    const json* v = Find(name);
    if (!v) return fallback;
    if (!v->is_number()) Fail(name, "a number");
    return v->get<double>();
}

int ComponentFields::Int(std::string_view name, int fallback) const {
    const json* v = Find(name);
    if (!v) return fallback;
    if (v->is_number_integer()) {
        auto n = v->get<long long>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return static_cast<int>(n);
    } else if (v->is_number_unsigned()) {
        auto n = v->get<unsigned long long>();
        if (n <= static_cast<unsigned long long>(std::numeric_limits<int>::max())) return static_cast<int>(n);
    } else if (v->is_number_float()) {
        double d = v->get<double>();
        // A float passes when it has no fraction and fits an int: 3.0 reads as 3, while 2.5 ends
        // in "wants a whole number, has a number". The range is tested before the cast because
        // converting an out-of-range double to int is undefined.
        if (d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
    }
    Fail(name, "a whole number");
}

bool ComponentFields::Bool(std::string_view name, bool fallback) const {
    const json* v = Find(name);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(name, "a bool");
    return v->get<bool>();
}

// One item of another kind rejects the whole list, so callers never get a shortened one.
std::vector<std::string> ComponentFields::Strings(std::string_view name) const {
    std::vector<std::string> out;
    const json* v = Find(name);
    if (!v) return out;
    if (!v->is_array()) Fail(name, "a list of texts");
    for (auto& item : *v) {
        if (!item.is_string()) Fail(name, "a list of texts");
        out.push_back(item.get<std::string>());
    }
    return out;
}

// The length is not checked, so a caller expecting four numbers for a colour must test the size
// before indexing.
std::vector<double> ComponentFields::Numbers(std::string_view name) const {
    std::vector<double> out;
    const json* v = Find(name);
    if (!v) return out;
    if (!v->is_array()) Fail(name, "a list of numbers");
    for (auto& item : *v) {
        if (!item.is_number()) Fail(name, "a list of numbers");
        out.push_back(item.get<double>());
    }
    return out;
}

// An absent or null field gives a null pointer, but an id that resolves to nothing throws. With no
// resolver set, any reference throws.
Component* ComponentFields::Ref(std::string_view name) const {
    const json* v = Find(name);
    if (!v || v->is_null()) return nullptr;
    if (!IsRef(*v)) Fail(name, "a {\"ref\": id}");
    std::string id = (*v)["ref"].get<std::string>();
    Component* c = resolver_ ? resolver_(id) : nullptr;
    if (!c)
        throw ViewAssetError(context_ + ", field '" + std::string(name) + "': no component with id '" + id +
                             "'");
    return c;
}

GameObject* ComponentFields::RefObject(std::string_view name) const {
    Component* c = Ref(name);
    return c ? c->GetGameObject() : nullptr;
}

// For a reference that resolved but whose component RefAs could not cast to the wanted type; Fail
// would describe only the JSON value.
void ComponentFields::FailKind(std::string_view name) const {
    throw ViewAssetError(context_ + ", field '" + std::string(name) + "': the component is of another kind");
}

// Order and duplicates are kept. Unlike Ref, a null is not accepted here, neither as the field nor
// as an item.
std::vector<Component*> ComponentFields::Refs(std::string_view name) const {
    std::vector<Component*> out;
    const json* v = Find(name);
    if (!v) return out;
    if (!v->is_array()) Fail(name, "a list of {\"ref\": id}");
    for (auto& item : *v) {
        if (!IsRef(item)) Fail(name, "a list of {\"ref\": id}");
        std::string id = item["ref"].get<std::string>();
        Component* c = resolver_ ? resolver_(id) : nullptr;
        if (!c)
            throw ViewAssetError(context_ + ", field '" + std::string(name) + "': no component with id '" +
                                 id + "'");
        out.push_back(c);
    }
    return out;
}

// Each item becomes a reader that points into this reader's JSON and gets a copy of its resolver.
// The index goes into the context, so an error inside the second item of "rows" names field 'rows'
// [1], and nested lists extend the path further.
std::vector<ComponentFields> ComponentFields::Items(std::string_view name) const {
    std::vector<ComponentFields> out;
    const json* v = Find(name);
    if (!v) return out;
    if (!v->is_array()) Fail(name, "a list of objects");
    for (std::size_t i = 0; i < v->size(); ++i) {
        const json& item = (*v)[i];
        const std::string context =
            context_ + ", field '" + std::string(name) + "' [" + std::to_string(i) + "]";
        if (!item.is_object()) throw ViewAssetError(context + ": wants an object, has " + KindOf(item));
        out.emplace_back(item, context, resolver_);
    }
    return out;
}

// The text is serialized JSON, so a string keeps its quotes and a null field gives "null", which
// tells it apart from an absent one.
std::string ComponentFields::Json(std::string_view name) const {
    const json* v = Find(name);
    return v ? v->dump() : std::string{};
}

void ComponentRegistry::Register(std::string typeName, Create create, Apply apply) {
    // An empty apply is accepted, so code using the entry must test it first: calling an empty
    // std::function throws.
    if (typeName.empty() || !create)
        throw std::invalid_argument("a component type needs a name and a factory");
    auto& registry = TheRegistry();
    auto it = registry.entries.find(typeName);
    // The mark is read before the entry is overwritten, since the new Entry would otherwise reset
    // it to false. A new name starts unmarked.
    const bool innermostFirst = it != registry.entries.end() && it->second.innermostFirst;
    registry.entries.insert_or_assign(std::move(typeName),
                                      Entry{std::move(create), std::move(apply), innermostFirst});
}

// The type must already be registered; marking an unknown name throws instead of creating an entry
// without a factory.
void ComponentRegistry::ApplyInnermostFirst(std::string_view typeName) {
    auto& entries = TheRegistry().entries;
    auto it = entries.find(typeName);
    if (it == entries.end()) throw std::invalid_argument("unknown component type: " + std::string(typeName));
    it->second.innermostFirst = true;
}

bool ComponentRegistry::IsRegistered(std::string_view typeName) {
    return Find(typeName) != nullptr;
}

// The pointer stays valid while further types are registered, but ResetForTests destroys the entry
// behind it.
const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view typeName) {
    auto& entries = TheRegistry().entries;
    auto it = entries.find(typeName);
    return it == entries.end() ? nullptr : &it->second;
}

void ComponentRegistry::ResetForTests() {
    auto& registry = TheRegistry();
    registry.entries.clear();
    // Clearing the flag makes the next access register the engine's types again. Types added by
    // other layers, and their marks, stay gone until those layers register again.
    registry.engineTypes = false;
}

}  // namespace engine::view
