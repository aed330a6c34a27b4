#pragma once
// The interfaces of the views of the view packages: a view (IArtPrefab), its key observers, its
// open context and its package's app. ArtPrefab (art_prefab.h) is the one implementation of a
// view; ArtOpenContext and ArtApp those of the others.
//
// Keys handed to observers are pointed at, not copied: they are scheme members and static action
// keys, which outlive every observer. Main thread only.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/pb/route_context.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "modules/context/zur_logic_context.h"
#include "ui_binding/assets/i_art_service.h"
#include "ui_binding/data/i_data_observer.h"
#include "ui_binding/logic/ui_logic_interceptor.h"
#include "ui_binding/page_members.h"
#include "ui_binding/views/art_key.h"

namespace ArtCore {

class IArtPrefab;

// Called with the changed key, or null for the end marker.
using OnKey = std::function<void(const IArtKey<>* key)>;

class IArtPrefabObserver {
public:
    virtual ~IArtPrefabObserver() = default;

    // The owning view, or for an open context's observer the view current at the change last
    // handed out.
    virtual IArtPrefab* Prefab() const = 0;
    // The value read at the change last handed out.
    virtual Logic::Object GetValue() const = 0;
    template <class T>
    T As() const {
        return detail::ValueAs<T>(GetValue());
    }
    // Hands out the next change (at once when one is queued, else at the end of a later frame)
    // and ends.
    virtual engine::Routine Next(OnKey onKey) = 0;
    // Hands out every change in order, frame after frame, until the end marker.
    virtual engine::Routine Wait(OnKey onKey) = 0;
    // Watches one more key, on any tree; its changes join the same queue.
    virtual IArtPrefabObserver& On(const std::shared_ptr<IDataObserver>& data, const IArtKey<>& key) = 0;
    // Unsubscribes everything and leaves the owner.
    virtual void Dispose() = 0;
};

// Disposes an observer when the routine watching it ends, however it ends.
class ObserverLease {
public:
    explicit ObserverLease(std::shared_ptr<IArtPrefabObserver> observer) : observer_(std::move(observer)) {}
    ~ObserverLease() {
        if (observer_) observer_->Dispose();
    }
    ObserverLease(const ObserverLease&) = delete;
    ObserverLease& operator=(const ObserverLease&) = delete;

private:
    std::shared_ptr<IArtPrefabObserver> observer_;
};

class IArtOpenContext : public virtual Logic::Pb::IRouteContext {
public:
    virtual std::shared_ptr<Zur::IZurLogicContext> ZurContext() const = 0;
    // The context's own tree; its parent is the current view's data.
    virtual std::shared_ptr<IDataObserver> Data() const = 0;
    virtual IArtPrefab* CurrentPrefab() const = 0;
    // The live views, oldest first.
    virtual std::vector<IArtPrefab*> GetPrefabs() = 0;
    virtual std::shared_ptr<IArtPrefabObserver> On(std::vector<const IArtKey<>*> keys) = 0;
    // Writes without telling the tree, then queues the key in every observer.
    virtual void Emit(const IArtKey<>& key, const Logic::Object& value) = 0;
    virtual void Emit(const IArtKey<>& key) = 0;
    virtual Logic::Object Get(const IArtKey<>& key) const = 0;
    template <class T>
    T Get(const IArtKey<>& key) const {
        return detail::ValueAs<T>(Get(key));
    }
    // Called by the views themselves, not by flows.
    virtual void OpenPrefab(IArtPrefab& view) = 0;
    virtual void ClosePrefab(IArtPrefab& view) = 0;
    virtual void PageWillOpen(const std::shared_ptr<Logic::Ui::IUiPage>& page) = 0;
    virtual void PageDidOpen(const std::shared_ptr<Logic::Ui::IUiPage>& page) = 0;
};

class IArtApp {
public:
    virtual ~IArtApp() = default;

    template <class T>
    std::shared_ptr<T> GetService() const {
        return std::dynamic_pointer_cast<T>(GetService(std::type_index(typeid(T))));
    }
    template <class T>
    void SetService(std::shared_ptr<T> service) {
        SetService(std::type_index(typeid(T)), std::move(service));
    }
    virtual std::shared_ptr<IArtService> GetService(std::type_index type) const = 0;
    virtual void SetService(std::type_index type, std::shared_ptr<IArtService> service) = 0;
    // The app-wide data.
    virtual std::shared_ptr<IDataObserver> Data() const = 0;
    virtual bool OnWillAction(IArtPrefab& view, const ContextPtr& context, const Logic::Ui::Event& event) = 0;
    virtual void OnDidAction(IArtPrefab& view, const ContextPtr& context, const Logic::Ui::Event& event) = 0;
};

// Answers a view's load: the view, or null and the error.
template <class T>
using OpenResult = std::function<void(T* view, std::exception_ptr error)>;
using OpenProgress = std::function<void(float fraction)>;

class IArtPrefab : public virtual IArtTarget<> {
public:
    virtual engine::GameObject* ViewObject() const = 0;
    virtual std::shared_ptr<IArtApp> App() const = 0;
    virtual IArtPrefab* PrefabParent() const = 0;
    virtual bool IsDestroyed() const = 0;
    virtual std::shared_ptr<IArtOpenContext> OpenContext() const = 0;
    virtual void OpenContext(std::shared_ptr<IArtOpenContext> context) = 0;

    virtual void OnAction(const std::optional<std::string>& uri) = 0;
    virtual void OnPrefab(const std::optional<std::string>& uri) = 0;
    virtual void OnClose() = 0;
    virtual std::shared_ptr<IArtPrefabObserver> On(std::vector<const IArtKey<>*> keys) = 0;
    virtual engine::Routine PlayAnimation(std::string uri) = 0;
    virtual void OnPlayAnimation(const std::string& uri) = 0;
    virtual void EnqueuePlayAnimation(const std::string& uri) = 0;

    template <class T>
    std::shared_ptr<T> GetApp() const {
        return std::dynamic_pointer_cast<T>(App());
    }

    // The view on the object or its nearest ancestor; null at the root.
    static IArtPrefab* Get(engine::GameObject* gameObject);

    // Loads the view asset at `uri` through the asset service, opens it as a T in `ctx` under
    // the boot object's logic with `data` at its "data", and answers `cb` (which may be null).
    // Errors go to `cb`, never out of the routine.
    template <class T>
    static engine::Routine Open(std::shared_ptr<IArtOpenContext> ctx, std::string uri, Logic::Object data,
                                OpenResult<T> cb, engine::GameObject* gameObject = nullptr,
                                OpenProgress progress = {}, bool showClickMask = true) {
        OpenResult<IArtPrefab> erased;
        if (cb) {
            erased = [cb = std::move(cb)](IArtPrefab* view, std::exception_ptr error) {
                cb(dynamic_cast<T*>(view), std::move(error));
            };
        }
        return OpenView(std::move(ctx), std::move(uri), std::move(data), std::move(erased), gameObject,
                        std::move(progress), showClickMask, [](engine::GameObject& object) -> IArtPrefab* {
                            T* view = object.GetComponent<T>();
                            return view;
                        });
    }

private:
    using FindView = std::function<IArtPrefab*(engine::GameObject& object)>;
    static engine::Routine OpenView(std::shared_ptr<IArtOpenContext> ctx, std::string uri, Logic::Object data,
                                    OpenResult<IArtPrefab> cb, engine::GameObject* gameObject,
                                    OpenProgress progress, bool showClickMask, FindView find);
};

// A screen mask that swallows touches while a view loads; the presentation toolkit puts one
// under the boot object.
class IArtScreenClickMask {
public:
    virtual ~IArtScreenClickMask() = default;
    // Shows the mask for at most `seconds`; the answer hides it.
    virtual std::function<void()> ShowAutoHideMask(double seconds) = 0;
};

}  // namespace ArtCore
