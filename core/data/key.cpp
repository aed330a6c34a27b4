/*
 * Builds a key's full path once, at construction, and uses it to reach data. Writes go to PathFor,
 * which can add one more key for a single call; On and Off use the key's own path.
 */
#include "core/data/key.h"

#include <algorithm>

namespace RuvelData {

const IKey& IKey::Break() {
    static const Key<> key("break");
    return key;
}

Key<void>::Key(std::string name, const IKey* parent) : name_(std::move(name)), parent_(parent) {
    // The path ("player") and the name "hp" give ("player", "hp"); an empty name leaves the
    // parent's path.
    if (parent_) keys_ = parent_->Keys();
    if (!name_.empty()) keys_.push_back(name_);
}

// The new key points back to this one, which must live as long as its Parent() is used.
Key<> Key<void>::New(std::string name) const {
    return Key<>(std::move(name), this);
}

KeyPath Key<void>::PathFor(const ForKey& forKey) const {
    KeyPath keys = keys_;
    if (forKey) keys.push_back(*forKey);
    return keys;
}

const Key<>& Key<void>::Set(const Setter& setter, const Logic::Object& value, const ForKey& forKey) const {
    setter(PathFor(forKey), value);
    return *this;
}

const Key<>& Key<void>::SetRaw(IDataObserver& data, const Logic::Object& value, const ForKey& forKey) const {
    data.RawData().SetValue(PathFor(forKey), value, nullptr);
    return *this;
}

const Key<>& Key<void>::Set(const DataContextPtr& context, IDataObserver& data, const Logic::Object& value,
                            const ForKey& forKey) const {
    data.Set(context, PathFor(forKey), value);
    return *this;
}

const Key<>& Key<void>::On(IDataObserver& data, const OnDataObserver& callback) const {
    data.On(keys_, callback);
    return *this;
}

const Key<>& Key<void>::Off(IDataObserver& data, const OnDataObserver& callback) const {
    data.Off(keys_, callback);
    return *this;
}

int Key<void>::CompareTo(const IKey* other) const {
    if (!other) return 1;
    const KeyPath& theirs = other->Keys();
    // Stops at the first difference or where the shorter path ends. (a, b) against (a, c) is
    // decided by b and c, giving -1; (a) against (a, b) has no difference, so the sizes decide,
    // also -1.
    auto [mine, at] = std::mismatch(keys_.begin(), keys_.end(), theirs.begin(), theirs.end());
    if (mine != keys_.end() && at != theirs.end()) return mine->compare(*at) < 0 ? -1 : 1;
    if (keys_.size() == theirs.size()) return 0;
    return keys_.size() < theirs.size() ? -1 : 1;
}

}  // namespace RuvelData
