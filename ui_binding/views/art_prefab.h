#pragma once
// ArtPrefab: the base of every view of the view packages, on the root object of a view asset. A
// logic script over the data tree of the nearest logic component, with bindings of format strings
// to UI targets, action keys written into the data, key observers for the flows that opened the
// view, a queue of view animations, and shortcuts to close the view or open another.
//
//   class CoinPopup : public ArtCore::ArtPrefab {
//   protected:
//       void Awake() override {                       // the wake step: bind, then the base's
//           UseStateSetText("{coins}", coinsSetText, willCoins, {});
//           UseState([this](const ArtCore::ContextPtr&, ArtCore::IDataObserver&) { ... },
//                    std::vector<std::string>{"actionOnCloseBtnClick"});
//           ArtPrefab::Awake();
//       }
//   };
//   view->OnAction("actionOnCloseBtnClick");        // written at that path of the view's data
//
// Bindings live as long as the tree they subscribed to, but run nothing once the view is gone.
// Main thread only.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/text.h"
#include "modules/context/i_zur_get_context.h"
#include "ui_binding/logic/ui_logic_behaviour.h"
#include "ui_binding/views/art_key_observer.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtCore {

// Undoes a binding.
using UnbindAction = std::function<void()>;
template <class T>
using WillSetAction = std::function<bool(const ContextPtr& context, const T& value)>;
template <class T>
using DidSetAction = std::function<void(const ContextPtr& context, const T& value)>;
using StateAction = std::function<void(const ContextPtr& context, IDataObserver& data)>;

class ArtPrefab : public Logic::Ui::UiLogicBehaviour, public virtual IArtPrefab, public Zur::IZurGetContext {
public:
    class ArtPrefabObserver final : public ArtKeyObserver {
    public:
        // Subscribed and listed with the view; use Make.
        ArtPrefabObserver(std::shared_ptr<IDataObserver> data, std::vector<const IArtKey<>*> keys,
                          std::weak_ptr<ArtKeyObserverList> onKeys, IArtPrefab* prefab)
            : ArtKeyObserver(std::move(data), std::move(keys), std::move(onKeys), prefab) {}
        static std::shared_ptr<ArtPrefabObserver> Make(ArtPrefab& prefab, std::vector<const IArtKey<>*> keys);
    };

    // `app` is the package's app; the shared one when null.
    explicit ArtPrefab(std::shared_ptr<IArtApp> app = nullptr);
    ~ArtPrefab() override;

    // Set in the view asset.
    std::vector<engine::Ref<engine::GameObject>> startActiveObjects;
    std::vector<engine::Ref<engine::GameObject>> startUnActiveObjects;

    engine::GameObject* ViewObject() const override { return GetGameObject(); }
    std::shared_ptr<IArtApp> App() const override { return App_; }
    IArtPrefab* PrefabParent() const override;
    bool IsDestroyed() const override;
    std::shared_ptr<IArtOpenContext> OpenContext() const override { return _openContext; }
    void OpenContext(std::shared_ptr<IArtOpenContext> context) override;
    std::shared_ptr<IDataObserver> Data() const override;

    virtual UnbindAction UseStateSetText(const std::string& format,
                                         std::vector<engine::Ref<engine::ui::Text>> targets,
                                         WillSetAction<std::string> willSetAction,
                                         DidSetAction<std::string> didSetAction);
    virtual UnbindAction UseStateSetActive(const std::string& format,
                                           std::vector<engine::Ref<engine::GameObject>> targets,
                                           WillSetAction<bool> willSetAction,
                                           DidSetAction<bool> didSetAction);
    // True deactivates.
    UnbindAction UseStateSetUnActive(const std::string& format,
                                     std::vector<engine::Ref<engine::GameObject>> targets,
                                     WillSetAction<bool> willSetAction, DidSetAction<bool> didSetAction);
    virtual UnbindAction UseStateSetEnabled(const std::string& format,
                                            std::vector<engine::Ref<engine::Behaviour>> targets,
                                            WillSetAction<bool> willSetAction,
                                            DidSetAction<bool> didSetAction);
    // The general binding: the format's value as a T, pushed into every target by the setter when
    // the will-hook answers true; the did-hook runs either way.
    template <class T, class V>
    UnbindAction UseState(const std::string& format, std::vector<V> targets,
                          std::function<void(const T& value, V& target)> setter,
                          WillSetAction<T> willSetAction, DidSetAction<T> didSetAction) {
        auto apply = [targets = std::move(targets), setter = std::move(setter),
                      will = std::move(willSetAction), did = std::move(didSetAction)](
                         const ContextPtr& context, const Logic::Object& raw) mutable {
            const T value = detail::ValueAs<T>(raw);
            if (will && will(context, value))
                for (auto& target : targets) setter(value, target);
            if (did) did(context, value);
        };
        return BindFormat(format, std::move(apply));
    }
    // `act` runs with the change's context and the view's tree on every change of one of the
    // paths (dotted), not at binding time.
    virtual UnbindAction UseState(StateAction act, const std::vector<std::string>& keyPaths);
    virtual UnbindAction UseState(StateAction act, const std::vector<KeyPath>& keys);
    virtual UnbindAction UseState(StateAction act, const std::vector<const IArtKey<>*>& keys);
    // Copies the value at `key` into `target` at `targetKey`, telling the target, on every change.
    virtual UnbindAction UsePipe(const IArtKey<>& key, std::shared_ptr<IDataObserver> target,
                                 const IArtKey<>& targetKey);

    // "../" before the name moves the write one view up.
    void OnAction(const std::optional<std::string>& uri) override;
    void OnPrefab(const std::optional<std::string>& uri) override;
    void OnClose() override;
    // Throws std::logic_error without a data tree.
    std::shared_ptr<IArtPrefabObserver> On(std::vector<const IArtKey<>*> keys) override;
    engine::Routine PlayAnimation(std::string uri) override;
    void OnPlayAnimation(const std::string& uri) override;
    void EnqueuePlayAnimation(const std::string& uri) override;
    std::shared_ptr<Zur::IZurContext> GetZurContext() override;

    // Open a page (an additively loaded scene) and hand it the open context.
    void OnOpen(const std::optional<std::string>& uri);
    void OnReplace(const std::optional<std::string>& uri);

    static IArtPrefab* GetArtPrefab(engine::GameObject* gameObject) { return IArtPrefab::Get(gameObject); }

protected:
    // The wake step: a derived view binds first, then calls this.
    void Awake() override;
    void OnDestroy() override;
    virtual void OnOpenContext(const std::shared_ptr<IArtOpenContext>& context) { (void)context; }

    using Apply = std::function<void(const ContextPtr& context, const Logic::Object& value)>;
    UnbindAction BindFormat(const std::string& format, Apply apply);
    ContextPtr ContextOr(const std::string& name);

private:
    static engine::Routine PlaySteps(engine::Ref<ArtPrefab> self, std::string uri);
    static engine::Routine QueueLoop(engine::Ref<ArtPrefab> self);
    static engine::Routine PageSteps(engine::Ref<ArtPrefab> self, std::string uri, bool replace);

    std::shared_ptr<IArtApp> App_;
    std::shared_ptr<ArtKeyObserverList> _onKeys;
    std::shared_ptr<IArtOpenContext> _openContext;
    std::unique_ptr<std::deque<engine::Routine>> _animators;
};

}  // namespace ArtCore
