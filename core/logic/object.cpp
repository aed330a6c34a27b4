#include "core/logic/object.h"

#include <nlohmann/json.hpp>

namespace Logic {

Object::Object(std::string text) : box_(std::make_shared<Holder<std::string>>(std::move(text))) {}

Object::Object(std::string_view text) : Object(std::string(text)) {}

Object::Object(const char* text) {
    if (text) box_ = std::make_shared<Holder<std::string>>(text);
}

Object::Object(Dictionary dictionary) : box_(std::make_shared<Holder<Dictionary>>(std::move(dictionary))) {}

Object::Object(std::vector<Object> list) : box_(std::make_shared<Holder<List>>(std::move(list))) {}

Object::Object(const nlohmann::json& token) : box_(std::make_shared<Holder<nlohmann::json>>(token)) {}

Dictionary::Dictionary(std::initializer_list<std::pair<std::string, Object>> entries) {
    for (auto& [key, value] : entries) Set(key, value);
}

Object Dictionary::Get(std::string_view key) const {
    const Object* found = Find(key);
    return found ? *found : Object();
}

Object* Dictionary::Find(std::string_view key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].value;
}

const Object* Dictionary::Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].value;
}

void Dictionary::Set(std::string key, Object value) {
    (*this)[key] = std::move(value);
}

Object& Dictionary::operator[](std::string_view key) {
    if (Object* found = Find(key)) return *found;
    index_.emplace(std::string(key), entries_.size());
    entries_.push_back(Entry{std::string(key), Object()});
    return entries_.back().value;
}

bool Dictionary::Remove(std::string_view key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    std::size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : index_)
        if (i > at) --i;
    return true;
}

void Dictionary::Clear() {
    entries_.clear();
    index_.clear();
}

}  // namespace Logic
