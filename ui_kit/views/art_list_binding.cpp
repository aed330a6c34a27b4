/*
 * Gives list views a common way to read loose items, write them into a view's data tree and tell
 * whether two items are the same. Key texts are split once into optional paths, which ValueAt then
 * follows. NewContext supplies the context that Bind passes along with both of its writes.
 */
#include "ui_kit/views/art_list_binding.h"

#include <cstdint>

#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/logic/value.h"
#include "engine/ui/rect_transform.h"
#include "ui_binding/logic/ui_logic.h"

namespace ArtCore::ArtListBinding {

namespace {

// Needs a and b to be of the same type, since b is dereferenced unchecked; SameItem tests that
// first. `decided` tells "not a T" apart from "a T with another value".
template <class T>
bool SameScalar(const Logic::Object& a, const Logic::Object& b, bool& decided) {
    const T* x = a.As<T>();
    if (!x) return false;
    decided = true;
    return *x == *b.As<T>();
}

}  // namespace

std::optional<Logic::Data::KeyPath> OptionalKeys(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return Logic::Data::SplitKeys(text);
}

Logic::Object ValueAt(const Logic::Object& item, const std::optional<Logic::Data::KeyPath>& keys) {
    if (!keys) return {};
    return Logic::Value::Get(item, std::span<const std::string>(*keys));
}

Logic::Data::ContextPtr NewContext(const std::string& name) {
    // The boot's context is preferred; the plain one gets a fresh id and an empty last argument.
    if (auto boot = Logic::Pb::IBoot::GetInstance()) return boot->NewContext(name);
    return std::make_shared<Logic::Context>(name, Logic::Context::NewID(), "");
}

bool Bind(engine::GameObject* view, const Logic::Data::ContextPtr& context,
          const Logic::Data::KeyPath& indexKeys, int index, const Logic::Data::KeyPath& itemKeys,
          const Logic::Object& item) {
    auto tree = Logic::Ui::UiLogic::GetData(view);
    // Nothing is written without a tree, so a false result means neither index nor item was set.
    if (!tree) return false;
    tree->SetAndChange(context, indexKeys, Logic::Object(index));
    tree->SetAndChange(context, itemKeys, item);
    return true;
}

bool SameItem(const Logic::Object& a, const Logic::Object& b) {
    if (Logic::Object::ReferenceEquals(a, b)) return true;
    // Differing types never match: an int32 1 and an int64 1 are different items.
    if (a.IsNull() || b.IsNull() || a.Type() != b.Type()) return false;
    bool decided = false;
    // For the strings "a" and "b" the first test sets `decided` and returns false; the remaining
    // tests find no value of their type, so the result is false.
    bool same = SameScalar<std::string>(a, b, decided) || SameScalar<std::int32_t>(a, b, decided) ||
                SameScalar<std::int64_t>(a, b, decided) || SameScalar<std::uint32_t>(a, b, decided) ||
                SameScalar<std::uint64_t>(a, b, decided) || SameScalar<double>(a, b, decided) ||
                SameScalar<float>(a, b, decided) || SameScalar<bool>(a, b, decided);
    // Records, lists and dictionaries are the same item only as the same value.
    return decided && same;
}

}  // namespace ArtCore::ArtListBinding
