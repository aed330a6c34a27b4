#pragma once
// The queue behind the key observers of views and open contexts: each change of a watched key
// queues the key with the value read at that moment (and, for a context, the view current then);
// a null key is the end marker. Routines take entries off in arrival order.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtCore {

class ArtKeyObserver;
// The owner's live observers; the owner holds the list, an observer only points back at it.
using ArtKeyObserverList = std::vector<std::shared_ptr<ArtKeyObserver>>;

class ArtKeyObserver : public IArtPrefabObserver, public std::enable_shared_from_this<ArtKeyObserver> {
public:
    ~ArtKeyObserver() override;

    IArtPrefab* Prefab() const override;
    Logic::Object GetValue() const override { return value_; }
    engine::Routine Next(OnKey onKey) override;
    engine::Routine Wait(OnKey onKey) override;
    IArtPrefabObserver& On(const std::shared_ptr<IDataObserver>& data, const IArtKey<>& key) override;
    void Dispose() override;

    // Queues a change of the key, reading its value from `data` (none when null).
    void Enqueue(const IArtKey<>* key, IDataObserver* data);
    void EnqueueEnd();

protected:
    // `prefab` is the owning view (null for a context's observer).
    ArtKeyObserver(std::shared_ptr<IDataObserver> data, std::vector<const IArtKey<>*> keys,
                   std::weak_ptr<ArtKeyObserverList> onKeys, IArtPrefab* prefab);
    // Subscribes the watched keys and joins the owner's list; after construction, as a shared one.
    void Attach();
    // The view to hand out with a change queued now; the owner by default.
    virtual IArtPrefab* PrefabAtChange() const { return owner_; }

private:
    struct Entry {
        const IArtKey<>* key = nullptr;
        Logic::Object value;
        IArtPrefab* prefab = nullptr;
        engine::Ref<engine::Component> alive;
    };
    static engine::Routine NextSteps(std::shared_ptr<ArtKeyObserver> self, OnKey onKey);
    static engine::Routine WaitSteps(std::shared_ptr<ArtKeyObserver> self, OnKey onKey);
    void Take(Entry entry);

    std::deque<Entry> queue_;
    std::vector<const IArtKey<>*> keys_;
    std::weak_ptr<IDataObserver> data_;
    std::vector<OnDataObserver> fn_;
    std::weak_ptr<ArtKeyObserverList> onKeys_;
    std::vector<std::function<void()>> recycles_;
    IArtPrefab* owner_;
    Entry last_;
    Logic::Object value_;
    bool disposed_ = false;
};

}  // namespace ArtCore
