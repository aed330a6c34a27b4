#include "core/logic/tag.h"

#include <stdexcept>

namespace Logic {

Pb::ITag& Tag::SetTag(const std::string& key, TagValue value) {
    if (!value) throw std::invalid_argument("Logic::Tag: null value function for tag \"" + key + "\"");
    auto [it, added] = tags_.try_emplace(key, std::move(value));
    if (added) {
        keys_.push_back(key);
    } else {
        it->second = std::move(value);
    }
    return *this;
}

void Tag::EachTag(const TagVisitor& cb) const {
    for (const auto& key : keys_) cb(key, tags_.at(key)());
}

std::string Tag::GetTag(const std::string& key) const {
    auto it = tags_.find(key);
    return it == tags_.end() ? std::string() : it->second();
}

bool Tag::HasTag(const std::string& key) const {
    return tags_.contains(key);
}

}  // namespace Logic
