#include "core/logic/storage/value_copy.h"

#include <nlohmann/json.hpp>

namespace Logic::Storage {

Object CopyValue(const Object& value) {
    if (const Dictionary* d = value.As<Dictionary>()) {
        Dictionary copy;
        for (const auto& entry : *d) copy.Set(entry.key, CopyValue(entry.value));
        return Object(std::move(copy));
    }
    if (const List* l = value.As<List>()) {
        List copy;
        copy.reserve(l->size());
        for (const Object& element : *l) copy.push_back(CopyValue(element));
        return Object(std::move(copy));
    }
    if (const nlohmann::json* token = value.As<nlohmann::json>()) return Object(*token);
    return value;
}

}  // namespace Logic::Storage
