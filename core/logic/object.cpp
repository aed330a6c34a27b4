/*
 * Builds the boxes that Objects share and runs the ordered dictionary over them. Lookups, Set and
 * Remove go through Position, which compares keys in order while slots_ is empty and otherwise
 * probes the hashed index. Entries stay in one vector in insertion order and the slots refer to
 * them by position, so whatever moves or drops entries must bring the index up to date.
 */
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

namespace {

std::size_t HashKey(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

}  // namespace

Dictionary::Dictionary(std::initializer_list<std::pair<std::string, Object>> entries) {
    Reserve(entries.size());
    for (auto& [key, value] : entries) Set(key, value);
}

std::size_t Dictionary::Position(std::string_view key) const {
    if (slots_.empty()) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].key == key) return i;
        return std::string_view::npos;
    }
    // The table size is a power of two, so the mask does the work of a modulo: with 64 slots, hash
    // 130 starts at 130 & 63 = 2.
    const std::size_t mask = slots_.size() - 1;
    // Wraps from the last slot to the first, and ends because at least half the slots are free.
    for (std::size_t slot = HashKey(key) & mask;; slot = (slot + 1) & mask) {
        std::uint32_t taken = slots_[slot];
        if (taken == 0) return std::string_view::npos;
        if (entries_[taken - 1].key == key) return taken - 1;
    }
}

Object Dictionary::Get(std::string_view key) const {
    const Object* found = Find(key);
    return found ? *found : Object();
}

Object* Dictionary::Find(std::string_view key) {
    std::size_t at = Position(key);
    return at == std::string_view::npos ? nullptr : &entries_[at].value;
}

const Object* Dictionary::Find(std::string_view key) const {
    std::size_t at = Position(key);
    return at == std::string_view::npos ? nullptr : &entries_[at].value;
}

void Dictionary::Set(std::string key, Object value) {
    std::size_t at = Position(key);
    if (at != std::string_view::npos)
        entries_[at].value = std::move(value);
    else
        Append(std::move(key)) = std::move(value);
}

Object& Dictionary::operator[](std::string_view key) {
    std::size_t at = Position(key);
    return at != std::string_view::npos ? entries_[at].value : Append(std::string(key));
}

// The key must be absent, as nothing here looks for a duplicate. The returned reference lasts only
// until entries_ reallocates or shifts.
Object& Dictionary::Append(std::string key) {
    entries_.push_back(Entry{std::move(key), Object()});
    if (entries_.size() > kScanned) {
        // Also true at the ninth entry, when slots_ is still empty: 9 * 4 = 36 exceeds 32, so
        // Reindex makes 64 slots, which serve up to 32 entries.
        if (slots_.size() < entries_.size() * 2)
            Reindex();
        else
            Index(entries_.size() - 1);
    }
    return entries_.back().value;
}

void Dictionary::Index(std::size_t position) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = HashKey(entries_[position].key) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<std::uint32_t>(position + 1);
}

void Dictionary::Reindex() {
    slots_.clear();
    // Back to scanning: an empty slots_ is what tells Position to compare keys in order.
    if (entries_.size() <= kScanned) {
        slots_.shrink_to_fit();
        return;
    }
    // A quarter full now, so that it doubles before it is half full.
    std::size_t size = 32;
    while (size < entries_.size() * 4) size *= 2;
    slots_.assign(size, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) Index(i);
}

bool Dictionary::Remove(std::string_view key) {
    std::size_t at = Position(key);
    if (at == std::string_view::npos) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // The positions after it have moved, so the index is made anew, as the scan of the
    // positions it replaces would cost the same.
    if (!slots_.empty()) Reindex();
    return true;
}

void Dictionary::Clear() {
    entries_.clear();
    // Left filled, the slots would point Position at entries that are gone.
    slots_.clear();
}

// Sizes the entries only; the index still grows in Append.
void Dictionary::Reserve(std::size_t count) {
    entries_.reserve(count);
}

}  // namespace Logic
