/*
 * Stores subscriptions in a tree with one node per key, so a path is followed key by key from the
 * root. Entries are shared with the lists that Collect fills, and such a list can outlive the
 * subscription. Removal therefore does two things: it takes the entry out of its node and clears
 * live, which tells whoever holds a collected list to skip it.
 */
#include "ui_binding/data/key_observer.h"

#include <algorithm>
#include <utility>

namespace Logic::Data {

namespace {

std::string Dotted(const KeyPath& keys) {
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i) text += '.';
        text += keys[i];
    }
    return text;
}

}  // namespace

KeyObserver::~KeyObserver() {
    ClearOwn();
}

void KeyObserver::On(const KeyPath& keys, OnDataObserver callback) {
    KeyObserver* node = this;
    for (const std::string& key : keys) node = &node->FindOrAdd(key);
    node->callbacks_.push_back(std::make_shared<Entry>(Entry{std::move(callback), true}));
}

void KeyObserver::Off(const KeyPath& keys, const OnDataObserver& callback) {
    KeyObserver* node = this;
    for (const std::string& key : keys) {
        node = node->Find(key);
        if (!node)
            throw KeyNotFoundException("Logic::Data: no subscription at the key path \"" + Dotted(keys) +
                                       "\"");
    }
    std::erase_if(node->callbacks_, [&](const EntryPtr& entry) {
        if (!(entry->callback == callback)) return false;
        entry->live = false;
        return true;
    });
}

void KeyObserver::Off(const KeyPath& keys) {
    if (keys.empty()) {
        ClearOwn();
        return;
    }
    KeyObserver* parent = this;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        parent = parent->Find(keys[i]);
        if (!parent) return;
    }
    auto it = std::find_if(parent->children_.begin(), parent->children_.end(),
                           [&](const Child& child) { return child.key == keys.back(); });
    if (it == parent->children_.end()) return;
    it->node->KillAll();
    parent->children_.erase(it);
    // Erasing shifts the positions of later children, so the index is emptied and Find builds it
    // again when needed.
    parent->index_.clear();
}

void KeyObserver::Off() {
    ClearOwn();
}

void KeyObserver::Collect(const KeyPath& keys, std::vector<EntryPtr>& out) const {
    Collect(keys, 0, out);
}

void KeyObserver::Collect(const KeyPath& keys, std::size_t at, std::vector<EntryPtr>& out) const {
    if (at < keys.size()) {
        // The deeper node goes first and this one adds its own callbacks on the way back, which
        // gives the order from the deepest ancestor up to the root. Without a child for the key,
        // the ancestors are still collected.
        if (const KeyObserver* child = Find(keys[at])) child->Collect(keys, at + 1, out);
        out.insert(out.end(), callbacks_.begin(), callbacks_.end());
        return;
    }
    out.insert(out.end(), callbacks_.begin(), callbacks_.end());
    // at already equals the path's length, so every node below takes this same branch.
    for (const Child& child : children_) child.node->Collect(keys, at, out);
}

void KeyObserver::KillAll() {
    ClearOwn();
    for (const Child& child : children_) child.node->KillAll();
}

KeyObserver* KeyObserver::Find(const std::string& key) const {
    if (children_.size() <= kScanned) {
        for (const Child& child : children_)
            if (child.key == key) return child.node.get();
        return nullptr;
    }
    // Equal sizes mean the index is current: keys are unique among children, FindOrAdd extends a
    // filled index, and Off empties it.
    if (index_.size() != children_.size()) {
        index_.clear();
        for (std::size_t i = 0; i < children_.size(); ++i) index_.emplace(children_[i].key, i);
    }
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : children_[it->second].node.get();
}

KeyObserver& KeyObserver::FindOrAdd(const std::string& key) {
    if (KeyObserver* found = Find(key)) return *found;
    children_.push_back(Child{key, std::make_unique<KeyObserver>()});
    if (!index_.empty()) index_.emplace(key, children_.size() - 1);
    // Nodes live behind unique_ptr, so this reference stays valid when children_ grows.
    return *children_.back().node;
}

void KeyObserver::ClearOwn() {
    for (const EntryPtr& entry : callbacks_) entry->live = false;
    callbacks_.clear();
}

}  // namespace Logic::Data
