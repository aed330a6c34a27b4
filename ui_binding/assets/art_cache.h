#pragma once
// The caches that share loaded pictures, sprites and atlases between views, one per pair of
// types. An entry lives while some view object holds its value: the holder's reference runs the
// entry's release when the last holder goes.
//
//   ArtCache<std::string, engine::ui::Texture2D>::Instance().Set(view, key, texture);
//   std::shared_ptr<engine::ui::Texture2D> cached;
//   if (ArtCache<std::string, engine::ui::Texture2D>::Instance().TryGetValue(other, key, cached)) ...
//
// The cache holds its values weakly: a value stored without holder stays only while someone
// else keeps it. Main thread only.
#include <cstddef>
#include <map>
#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "ui_binding/assets/art_reference.h"

namespace ArtCore {

template <class TKey, class TValue>
class ArtCache {
public:
    struct Item {
        std::weak_ptr<TValue> Value;
        ArtReference::DestroyAction Release;
    };

    static ArtCache& Instance() {
        static ArtCache cache;
        return cache;
    }

    // Whether an entry exists, whatever its value's state.
    bool ContainsKey(const TKey& key) const { return cache_.count(key) != 0; }

    // A live value is handed out and referenced for the holder (a null holder adds nothing);
    // an entry whose value is gone is removed.
    bool TryGetValue(engine::GameObject* gameObject, const TKey& key, std::shared_ptr<TValue>& value) {
        auto it = cache_.find(key);
        if (it == cache_.end()) return false;
        std::shared_ptr<TValue> live = it->second.Value.lock();
        if (!live) {
            cache_.erase(it);
            return false;
        }
        ArtReference::Add(ArtAsset(live), gameObject);
        value = std::move(live);
        return true;
    }

    // Stores the value for the key and references it for the holder. The value an entry already
    // holds changes nothing; another value takes the entry over, and the old one stays alive for
    // the views that hold it.
    void Set(engine::GameObject* gameObject, const TKey& key, const std::shared_ptr<TValue>& value) {
        if (!value) return;
        const ArtAsset asset(value);
        auto it = cache_.find(key);
        if (it != cache_.end()) {
            std::shared_ptr<TValue> old = it->second.Value.lock();
            if (old == value) return;
            if (old) ArtReference::Off(ArtAsset(old), it->second.Release);
            ArtReference::Add(asset, gameObject);
            it->second.Value = value;
            ArtReference::On(asset, it->second.Release);
            return;
        }
        Item item;
        item.Value = value;
        item.Release = ArtReference::DestroyAction([this, key] { cache_.erase(key); });
        ArtReference::DestroyAction release = item.Release;
        cache_.emplace(key, std::move(item));
        ArtReference::Add(asset, gameObject);
        ArtReference::On(asset, release);
    }

    std::size_t Count() const { return cache_.size(); }
    // Tests: forgets every entry.
    void ResetForTests() { cache_.clear(); }

private:
    ArtCache() = default;

    std::map<TKey, Item> cache_;
};

}  // namespace ArtCore
