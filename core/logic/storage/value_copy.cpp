#include "core/logic/storage/value_copy.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/logic/fields.h"

namespace Logic::Storage {

namespace {

// The common leaves, shared without a descriptor lookup (which takes a lock).
bool IsScalar(const Object& value) {
    return value.Is<std::string>() || value.Is<std::int32_t>() || value.Is<std::int64_t>() ||
           value.Is<double>() || value.Is<bool>() || value.Is<float>() || value.Is<std::uint32_t>() ||
           value.Is<std::uint64_t>();
}

// Typed containers and records, known from their descriptors; anything else is shared.
Object CopyDescribed(const Object& value) {
    const Type* type = FindType(value.Type());
    if (!type) return value;
    switch (type->Kind()) {
        case TypeKind::List: {
            std::vector<Object> elements;
            type->EachElement(value, [&elements](const Object& element) {
                elements.push_back(CopyValue(element));
                return true;
            });
            return type->MakeList(elements);
        }
        case TypeKind::Map: {
            std::vector<std::pair<Object, Object>> entries;
            type->EachEntry(value, [&entries](const Object& key, const Object& entry) {
                entries.emplace_back(key, CopyValue(entry));
                return true;
            });
            return type->MakeMap(entries);
        }
        case TypeKind::Record: {
            Object copy = type->New();
            if (copy.IsNull()) return value;
            for (const Field& field : type->Fields())
                if (field.CanWrite()) field.Set(copy, CopyValue(field.Get(value)));
            return copy;
        }
        default:
            return value;
    }
}

}  // namespace

Object CopyValue(const Object& value) {
    // Leaves first: a tree holds many more of them than containers.
    if (value.IsNull() || IsScalar(value)) return value;
    if (const Dictionary* d = value.As<Dictionary>()) {
        // Its keys are known to be unique, so they are copied with their index, not added anew.
        Dictionary copy = *d;
        copy.ChangeValues([](const Object& entry) { return CopyValue(entry); });
        return Object(std::move(copy));
    }
    if (const List* l = value.As<List>()) {
        List copy;
        copy.reserve(l->size());
        for (const Object& element : *l) copy.push_back(CopyValue(element));
        return Object(std::move(copy));
    }
    if (const nlohmann::json* token = value.As<nlohmann::json>()) return Object(*token);
    return CopyDescribed(value);
}

}  // namespace Logic::Storage
