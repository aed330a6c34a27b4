/*
 * Turns change notifications from a data tree into a queue that coroutines drain one entry at a
 * time. The handlers call Enqueue, and Next or Wait pops entries and hands them to Take, which
 * sets what GetValue and Prefab answer. Construction subscribes nothing; Attach does that once a
 * shared_ptr owns the observer. Dispose takes the handlers off again and leaves the owner's list.
 */
#include "ui_binding/views/art_key_observer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/waits.h"

namespace ArtCore {

ArtKeyObserver::ArtKeyObserver(std::shared_ptr<IDataObserver> data, std::vector<const IArtKey<>*> keys,
                               std::weak_ptr<ArtKeyObserverList> onKeys, IArtPrefab* prefab)
    : keys_(std::move(keys)), data_(data), onKeys_(std::move(onKeys)), owner_(prefab) {}

ArtKeyObserver::~ArtKeyObserver() = default;

void ArtKeyObserver::Attach() {
    auto data = data_.lock();
    if (!data) throw std::logic_error("a key observer needs a data tree");
    // Handlers hold only weak pointers, so a subscription still in the tree keeps neither the
    // observer nor the tree alive.
    std::weak_ptr<ArtKeyObserver> weak = shared_from_this();
    for (const IArtKey<>* key : keys_) {
        std::weak_ptr<IDataObserver> tree = data;
        OnDataObserver handler([weak, key, tree](const ContextPtr&, IDataObserver&, const KeyPath&) {
            auto self = weak.lock();
            auto watched = tree.lock();
            if (self) self->Enqueue(key, watched.get());
        });
        key->On(*data, handler);
        // Stored at the index of its key, because Dispose pairs keys_[i] with fn_[i].
        fn_.push_back(std::move(handler));
    }
    if (auto list = onKeys_.lock()) list->push_back(shared_from_this());
}

IArtPrefab* ArtKeyObserver::Prefab() const {
    // An entry without a view answers the owner, as before the first take or after Next takes an
    // end marker. A recorded view that has since been destroyed answers null, not a dangling
    // pointer.
    if (!last_.prefab) return owner_;
    return last_.alive ? last_.prefab : nullptr;
}

void ArtKeyObserver::Enqueue(const IArtKey<>* key, IDataObserver* data) {
    Entry entry;
    entry.key = key;
    if (key && data) entry.value = data->Get(key->Keys());
    entry.prefab = PrefabAtChange();
    entry.alive = dynamic_cast<engine::Component*>(entry.prefab);
    queue_.push_back(std::move(entry));
}

void ArtKeyObserver::EnqueueEnd() {
    queue_.push_back(Entry{});
}

void ArtKeyObserver::Take(Entry entry) {
    value_ = entry.value;
    last_ = std::move(entry);
}

engine::Routine ArtKeyObserver::Next(OnKey onKey) {
    return NextSteps(shared_from_this(), std::move(onKey));
}

engine::Routine ArtKeyObserver::Wait(OnKey onKey) {
    return WaitSteps(shared_from_this(), std::move(onKey));
}

// An end marker counts as an entry here: it is taken, which resets the value, and onKey gets a
// null key.
engine::Routine ArtKeyObserver::NextSteps(std::shared_ptr<ArtKeyObserver> self, OnKey onKey) {
    for (;;) {
        if (!self->queue_.empty()) {
            Entry entry = std::move(self->queue_.front());
            self->queue_.pop_front();
            const IArtKey<>* key = entry.key;
            self->Take(std::move(entry));
            if (onKey) onKey(key);
            co_return;
        }
        co_yield engine::WaitForEndOfFrame();
    }
}

// Loops until an end marker, which is dropped without Take or a callback, so the value and view of
// the last change taken stay readable. The shared self keeps the observer alive while suspended.
engine::Routine ArtKeyObserver::WaitSteps(std::shared_ptr<ArtKeyObserver> self, OnKey onKey) {
    for (;;) {
        while (!self->queue_.empty()) {
            Entry entry = std::move(self->queue_.front());
            self->queue_.pop_front();
            if (!entry.key) co_return;
            const IArtKey<>* key = entry.key;
            self->Take(std::move(entry));
            if (onKey) onKey(key);
        }
        co_yield engine::WaitForEndOfFrame();
    }
}

IArtPrefabObserver& ArtKeyObserver::On(const std::shared_ptr<IDataObserver>& data, const IArtKey<>& key) {
    if (!data) return *this;
    std::weak_ptr<ArtKeyObserver> weak = shared_from_this();
    std::weak_ptr<IDataObserver> tree = data;
    const IArtKey<>* watched = &key;
    OnDataObserver handler([weak, watched, tree](const ContextPtr&, IDataObserver&, const KeyPath&) {
        auto self = weak.lock();
        auto at = tree.lock();
        if (self) self->Enqueue(watched, at.get());
    });
    key.On(*data, handler);
    // This tree may differ from data_, so the undo step carries its own tree, key and handler.
    recycles_.push_back([tree, watched, handler] {
        if (auto at = tree.lock()) {
            try {
                watched->Off(*at, handler);
            } catch (const Logic::Data::KeyNotFoundException&) {
            }
        }
    });
    return *this;
}

void ArtKeyObserver::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    if (auto data = data_.lock()) {
        // Bounded by both sizes, since fn_ is the shorter one if Attach threw part way.
        for (std::size_t i = 0; i < keys_.size() && i < fn_.size(); ++i) {
            try {
                keys_[i]->Off(*data, fn_[i]);
            } catch (const Logic::Data::KeyNotFoundException&) {
                // The tree's owner cleared it already.
            }
        }
    }
    fn_.clear();
    if (auto list = onKeys_.lock()) {
        auto self = shared_from_this();
        list->erase(std::remove(list->begin(), list->end(), self), list->end());
    }
    auto recycles = std::move(recycles_);
    recycles_.clear();
    for (auto& recycle : recycles) recycle();
}

}  // namespace ArtCore
