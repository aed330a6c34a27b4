/*
 * Reads and writes message properties by name through protobuf reflection. SetLeaf looks up the
 * property's cached metadata, checks the value's type and any range, records the change if the
 * property is a leaf, and writes it. KeyPathHelper walks a dotted path to its section and then
 * uses the same SetLeaf, so writes by key path are checked and tracked alike. Whole maps and lists
 * travel as a holder, a message of the section's own type in which just the one field matters.
 * GetLeaf returns values in the form SetLeaf accepts.
 */
#include "state/store/attr_setters.h"

#include <google/protobuf/descriptor.h>

#include <charconv>
#include <exception>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/log/log_modules.h"
#include "state/store/durnel.h"
#include "state/store/durnel_attr.pb.h"
#include "state/store/field_kind.h"

namespace Infrastructure::Durnel::Attr {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// What the setters need of one property, read once from its descriptor.
struct FieldInfo {
    const FieldDescriptor* field = nullptr;
    // False for a property without leaf metadata: it can still be set, but leaves no change
    // record.
    bool isLeaf = false;
    std::string keyPath;
    bool hasRange = false;
    // Meaningful only when hasRange is true.
    double min = 0, max = 0;
    // When not empty, the name of a game value that takes the place of max at each check.
    std::string maxGameValue;
    bool omitDefault = false;
};

// The returned reference stays valid as more properties are cached, because unordered_map does not
// move its elements on a rehash. An unknown name throws and is not cached.
const FieldInfo& InfoOf(const Descriptor* type, std::string_view attr) {
    struct Hash {
        using is_transparent = void;
        // With is_transparent, the lookup takes a string_view and builds no string on a cache hit.
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Descriptors live for the whole process, so one table per thread never goes stale.
    thread_local std::unordered_map<const Descriptor*,
                                    std::unordered_map<std::string, FieldInfo, Hash, std::equal_to<>>>
        cache;
    auto& fields = cache[type];
    if (auto found = fields.find(attr); found != fields.end()) return found->second;
    FieldInfo info;
    info.field = type->FindFieldByName(std::string(attr));
    if (!info.field)
        throw AttrException("Durnel: " + type->full_name() + " has no property " + std::string(attr));
    const auto& options = info.field->options();
    if (options.HasExtension(leaf)) {
        const LeafOptions& meta = options.GetExtension(leaf);
        info.isLeaf = true;
        info.keyPath = meta.key_path();
        info.hasRange = meta.has_min() || meta.has_max();
        // A missing bound becomes the far end of double, so a property with only a minimum is
        // checked on one side.
        info.min = meta.has_min() ? meta.min() : -1.7976931348623157e308;
        info.max = meta.has_max() ? meta.max() : 1.7976931348623157e308;
        info.maxGameValue = meta.max_game_value();
    }
    // Read outside the leaf block, since it applies to plain properties too.
    info.omitDefault = options.GetExtension(omit_default);
    return fields.emplace(std::string(attr), std::move(info)).first->second;
}

[[noreturn]] void ThrowType(const FieldDescriptor* field, const AttrValue& value) {
    throw AttrException("Durnel Set " + field->full_name() + ": a value of another type (" + ToText(value) +
                        ")");
}

// The numbers a field of type To takes besides its own: any integer and the other floating-point
// type for a floating-point field, the 32-bit ones for a 64-bit signed field, the 32-bit
// unsigned one for a 64-bit unsigned field.
template <class From, class To>
constexpr bool kWidens =
    std::is_floating_point_v<To>
        ? std::is_arithmetic_v<From> && !std::is_same_v<From, bool> && !std::is_same_v<From, To>
    : std::is_same_v<To, std::int64_t>
        ? std::is_same_v<From, std::int32_t> || std::is_same_v<From, std::uint32_t>
        : std::is_same_v<To, std::uint64_t> && std::is_same_v<From, std::uint32_t>;

// The value as the field's own type, numbers widened; AttrException when it does not fit.
AttrValue Convert(const FieldDescriptor* field, const AttrValue& value) {
    // Two dispatches: first on the field's kind, then on the type the value holds. An int32 5 for
    // an int64 field becomes an int64 5, while an int64 for an int32 field throws even if the
    // number would fit. A bool is taken only by a bool field.
    return VisitFieldKind(field, [&]<class Kind>(Kind) -> AttrValue {
        if constexpr (Kind::kIsMessage) {
            ThrowType(field, value);
        } else {
            using To = typename Kind::Value;
            return std::visit(
                [&](const auto& from) -> AttrValue {
                    using From = std::decay_t<decltype(from)>;
                    if constexpr (std::is_same_v<From, To>) {
                        return from;
                    } else if constexpr (kWidens<From, To>) {
                        return static_cast<To>(from);
                    } else {
                        ThrowType(field, value);
                    }
                },
                value);
        }
    });
}

// A bool gives 0 or 1, and anything that is not a number gives 0, so callers must tell a string
// from a real zero themselves. Integers beyond 2^53 may be rounded.
double AsDouble(const AttrValue& value) {
    return std::visit(
        [](const auto& v) -> double {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_arithmetic_v<T>) {
                return static_cast<double>(v);
            } else {
                return 0;
            }
        },
        value);
}

AttrValue GetScalar(const Message& node, const FieldDescriptor* field) {
    return VisitFieldKind(field, [&]<class Kind>(Kind) -> AttrValue {
        if constexpr (Kind::kIsMessage) {
            return {};
        } else {
            return Kind::Read(node, field, -1);
        }
    });
}

// The value must already have the field's own type, as Convert returns it; std::get throws
// otherwise.
void SetScalar(Message& node, const FieldInfo& info, const AttrValue& value) {
    const FieldDescriptor* field = info.field;
    const Reflection* r = node.GetReflection();
    // False clears the field as 0 does. Strings are excluded because AsDouble gives 0 for them
    // whatever their text.
    if (info.omitDefault && AsDouble(value) == 0 && !std::holds_alternative<std::string>(value)) {
        r->ClearField(&node, field);  // written only when it holds a value
        return;
    }
    VisitFieldKind(field, [&]<class Kind>(Kind) {
        if constexpr (!Kind::kIsMessage) Kind::Write(node, field, std::get<typename Kind::Value>(value));
    });
}

// A copy of `node` holding only `field`.
std::shared_ptr<Message> HolderOf(const Message& node, const FieldDescriptor* field) {
    // SwapFields changes both messages, so it works on a copy and leaves the const node alone. The
    // whole node is copied to get one field.
    std::shared_ptr<Message> holder(node.New());
    std::unique_ptr<Message> copy(node.New());
    copy->CopyFrom(node);
    node.GetReflection()->SwapFields(holder.get(), copy.get(), {field});
    return holder;
}

std::string Shortest(double value) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same number:
    // 5.0 becomes "5" and 0.1 stays "0.1".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

// Type and range are checked before recording and writing, so a rejected value leaves both the
// node and the tracking list unchanged.
void SetLeaf(Message& node, std::string_view attr, const AttrValue& value) {
    const FieldInfo& info = InfoOf(node.GetDescriptor(), attr);
    const FieldDescriptor* field = info.field;
    const Reflection* r = node.GetReflection();
    if (field->is_repeated()) {
        // A whole map or list: taken over from a holder of the node's type.
        const auto* holder = std::get_if<AttrObject>(&value);
        // The holder must be of the section's type, not of the element's. Its other fields are
        // ignored.
        if (!holder || !*holder || (*holder)->GetDescriptor() != node.GetDescriptor())
            ThrowType(field, value);
        // Copied so that the swap does not take the field out of the caller's message.
        std::unique_ptr<Message> incoming((*holder)->New());
        incoming->CopyFrom(**holder);
        r->SwapFields(&node, incoming.get(), {field});  // `incoming` now holds the old value
        // The swapped-out value serves as FromValue without another copy. The record shares the
        // caller's holder as ToValue, so that message must not be changed afterwards.
        if (info.isLeaf)
            detail::Changes().AddChangeRecord(info.keyPath, AttrObject(std::move(incoming)), *holder);
        return;
    }
    if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        const auto* object = std::get_if<AttrObject>(&value);
        if (!object || !*object || (*object)->GetDescriptor() != field->message_type())
            ThrowType(field, value);
        AttrObject from;
        // The old message is copied only when a record will keep it, and before CopyFrom
        // overwrites it.
        if (info.isLeaf) {
            std::shared_ptr<Message> copy(r->GetMessage(node, field).New());
            copy->CopyFrom(r->GetMessage(node, field));
            from = std::move(copy);
        }
        r->MutableMessage(&node, field)->CopyFrom(**object);
        if (info.isLeaf) detail::Changes().AddChangeRecord(info.keyPath, std::move(from), *object);
        return;
    }
    AttrValue converted = Convert(field, value);
    if (info.hasRange) {
        double max = info.max;
        // Looked up at each write, so a changed game value takes effect at once; the declared max
        // is the fallback.
        if (!info.maxGameValue.empty())
            max = RangeHelper::GameIntValue(info.maxGameValue, static_cast<std::int32_t>(info.max));
        RangeHelper::CheckRange(node, attr, AsDouble(converted), info.min, max);
    }
    // Recorded before the write, while the old value can still be read. Writing an equal value is
    // recorded too; NotifyObservers drops it after merging.
    if (info.isLeaf) detail::Changes().AddChangeRecord(info.keyPath, GetScalar(node, field), converted);
    SetScalar(node, info, converted);
}

// Messages, maps and lists come back as copies, so later writes to the node do not alter a value
// already read. An unset message property gives a copy of its default.
AttrValue GetLeaf(const Message& node, std::string_view attr) {
    const FieldInfo& info = InfoOf(node.GetDescriptor(), attr);
    if (info.field->is_repeated()) return AttrObject(HolderOf(node, info.field));
    if (info.field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        std::shared_ptr<Message> copy(node.GetReflection()->GetMessage(node, info.field).New());
        copy->CopyFrom(node.GetReflection()->GetMessage(node, info.field));
        return AttrObject(std::move(copy));
    }
    return GetScalar(node, info.field);
}

namespace detail {

// Refers to the calling thread's cache, so no string is copied.
const std::string& KeyPathOf(const Message& node, std::string_view attr) {
    const FieldInfo& info = InfoOf(node.GetDescriptor(), attr);
    if (!info.isLeaf)
        throw AttrException(node.GetDescriptor()->name() + "." + std::string(attr) + " 不是合法的Leaf Attr");
    return info.keyPath;
}

AttrChangeMananger& Changes() {
    return DurnelInner::Instance().AttrChangeMananger();
}

}  // namespace detail

// For "bag.coins" the first segment moves to the section and the last one is returned as its
// field. An unknown last segment gives a node with a null field, so callers must test both.
KeyPathHelper::Leaf KeyPathHelper::Resolve(Message& root, std::string_view keyPath) {
    Message* node = &root;
    for (;;) {
        const auto dot = keyPath.find('.');
        const std::string segment(keyPath.substr(0, dot));
        const FieldDescriptor* field = node->GetDescriptor()->FindFieldByName(segment);
        if (dot == std::string_view::npos) return {node, field};
        keyPath.remove_prefix(dot + 1);
        // An unset section ends the walk, because MutableMessage below would otherwise create it
        // just by looking.
        if (!field || field->is_repeated() || field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE ||
            !node->GetReflection()->HasField(*node, field))
            return {};
        node = node->GetReflection()->MutableMessage(node, field);
    }
}

void KeyPathHelper::SetAttrByKeyPath(Message& root, std::string_view keyPath, const AttrValue& value) {
    Leaf leaf = Resolve(root, keyPath);
    // A path that leads nowhere is ignored without a log entry; only a failing write is logged.
    // Neither throws, which lets an undo go on with its next step.
    if (!leaf.Node || !leaf.Field) return;
    try {
        SetLeaf(*leaf.Node, leaf.Field->name(), value);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("Durnel Set " + std::string(keyPath) + " Failed",
                                         std::current_exception(), Basic::Log::Interface::LogModules::Durnel,
                                         Basic::Log::Interface::FatalLevel::P0);
    }
}

// Depends on the live data as well as the schema: it throws while there is no root or while a
// section on the path is unset.
void KeyPathHelper::CheckKeyPathValidLeaf(std::string_view keyPath) {
    Message* root = DurnelInner::Instance().GameRoot();
    Leaf leaf = root ? Resolve(*root, keyPath) : Leaf{};
    if (!leaf.Node || !leaf.Field || !leaf.Field->options().HasExtension(Attr::leaf))
        throw AttrException(std::string(keyPath) + " 不是合法的Leaf Attr");
}

void RangeHelper::CheckRange(const Message&, std::string_view attr, double value, double min, double max) {
    // Both bounds are allowed: with 0 to 5, 5 passes and 6 throws.
    if (value < min || value > max)
        throw AttrException(std::string(attr) + " 限制未满足, " + Shortest(value) + " not in " +
                            Shortest(min) + "-" + Shortest(max));
}

namespace {
RangeHelper::GameIntValueSource& Source() {
    static RangeHelper::GameIntValueSource source;
    return source;
}
}  // namespace

void RangeHelper::SetGameIntValueSource(GameIntValueSource source) {
    Source() = std::move(source);
}

// With no source set, the caller's default is the answer.
std::int32_t RangeHelper::GameIntValue(const std::string& key, std::int32_t defaultValue) {
    const auto& source = Source();
    return source ? source(key, defaultValue) : defaultValue;
}

// Merging uses this text in its lookup keys, so different map keys of one type must give different
// texts.
std::string ToText(const AttrValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "<none>";
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, AttrObject>) {
                // Only the type name is given, so two messages with different contents read the
                // same.
                return v ? "<" + v->GetDescriptor()->name() + ">" : "<none>";
            } else if constexpr (std::is_floating_point_v<T>) {
                char buffer[64];
                // Formatted in the value's own type: a float 0.1 gives "0.1", where a conversion
                // to double first would give "0.10000000149011612".
                auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
                return std::string(buffer, result.ptr);
            } else {
                return std::to_string(v);
            }
        },
        value);
}

}  // namespace Infrastructure::Durnel::Attr
