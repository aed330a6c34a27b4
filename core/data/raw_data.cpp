/*
 * Keeps a tree of values under one root dictionary. GetValue walks down by Convert's lookup and
 * changes nothing, while SetValue walks the stored dictionaries themselves and builds the levels
 * it lacks.
 */
#include "core/data/raw_data.h"

#include <stdexcept>

#include "core/logic/convert.h"

namespace RuvelData {

RawData::RawData() : root_(Logic::Dictionary{}) {}

Logic::Object RawData::GetValue(const KeyPath& keys) {
    Logic::Object value = root_;
    for (const std::string& key : keys) {
        value = RuvelConvert::Convert::Get(value, key);
        // Null ends the walk early, so a missing step and a stored null read alike.
        if (value.IsNull()) break;
    }
    return value;
}

void RawData::SetValue(const KeyPath& keys, const Logic::Object& value, const DataContextPtr&) {
    if (keys.empty()) throw std::invalid_argument("RuvelData::RawData: SetValue needs a non-empty key path");
    Logic::Dictionary* node = root_.As<Logic::Dictionary>();
    // Stops before the last key: for {"player", "hp"} only "player" is stepped into, and "hp" is
    // written below.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const std::string& key = keys[i];
        if (Logic::Object* held = node->Find(key)) {
            if (Logic::Dictionary* inner = held->As<Logic::Dictionary>()) {
                node = inner;
                continue;
            }
            // Whatever else is there becomes a dictionary of its members.
            Logic::Object converted = RuvelConvert::Convert::GetDictionary(*held);
            *held = converted.Is<Logic::Dictionary>() ? converted : Logic::Object(Logic::Dictionary{});
            node = held->As<Logic::Dictionary>();
            continue;
        }
        node->Set(key, Logic::Dictionary{});
        // Looked up again because the next level must go into the stored dictionary, not the
        // temporary passed to Set.
        node = node->Find(key)->As<Logic::Dictionary>();
    }
    node->Set(keys.back(), value);
}

}  // namespace RuvelData
