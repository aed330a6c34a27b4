#pragma once
// The view act stream: views and view scripts report what just happened on screen as an act
// type, a data value and the reporting object. The service emits each act as "art.act" on the
// boot's emitter, queues it for every act observer and logs it.
//
//   auto observer = ArtCore::IArtActService::Instance()->On({ArtConst::ActType::ButtonClick});
//   boot->Post(observer->Wait([](ArtConst::ActType act) { ... }));   // acts of later frames
//   ArtCore::IArtActService::Act(ArtConst::ActType::ButtonClick, {}, ArtCore::ActSource(button));
//
// Main thread only.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtCore {

using ArtConst::ActType;

// Who reported an act: a component (held weakly) or a plain value.
class ActSource {
public:
    ActSource() = default;
    ActSource(engine::Component* component);                      // NOLINT: a component converts freely
    ActSource(Logic::Object value) : value_(std::move(value)) {}  // NOLINT: so does a plain value

    // The component while it lives; null for a plain value.
    engine::Component* Component() const { return component_.Get(); }
    const Logic::Object& Value() const { return value_; }
    bool IsComponent() const { return isComponent_; }
    // The source's full type name; empty for no source.
    const std::string& TypeName() const { return typeName_; }

private:
    engine::Ref<engine::Component> component_;
    bool isComponent_ = false;
    Logic::Object value_;
    std::string typeName_;
};

struct ActItem {
    ActType actType = ActType::None;
    Logic::Object data;
    ActSource source;
};

using OnAct = std::function<void(ActType actType)>;

class IArtActObserver {
public:
    virtual ~IArtActObserver() = default;
    virtual IArtPrefab* Prefab() const = 0;
    virtual engine::Component* Behaviour() const = 0;
    virtual engine::GameObject* ViewObject() const = 0;
    virtual const Logic::Object& Data() const = 0;
    virtual const ActSource& Source() const = 0;
    // Waits frame by frame for an act, hands it out (None for the end marker) and ends.
    virtual engine::Routine Next(OnAct onAct) = 0;
    // Hands out every act in order until the end marker.
    virtual engine::Routine Wait(OnAct onAct) = 0;
    // Queues the end marker and leaves the service.
    virtual void Dispose() = 0;
};

class IArtActService : public IArtService {
public:
    static constexpr const char* EventName = "art.act";

    virtual void Act(const ContextPtr& ctx, ActType actType, const Logic::Object& data,
                     const ActSource& source) = 0;
    // An empty list accepts every act type.
    virtual std::shared_ptr<IArtActObserver> On(const std::vector<ActType>& actTypes) = 0;
    virtual std::shared_ptr<IArtActObserver> On() = 0;

    // The shared service, an ArtActService made at the first use.
    static std::shared_ptr<IArtActService> Instance();
    static void Instance(std::shared_ptr<IArtActService> service);

    // The service of the nearest view's app at or above the object, else the shared one.
    static std::shared_ptr<IArtActService> Get(engine::GameObject* gameObject);
    static std::shared_ptr<IArtActService> Get(IArtPrefab* view);
    static void Act(engine::GameObject* gameObject, const ContextPtr& ctx, ActType actType,
                    const Logic::Object& data, const ActSource& source);
    static void Act(IArtPrefab* view, const ContextPtr& ctx, ActType actType, const Logic::Object& data,
                    const ActSource& source);
    // To the shared service, in a new context of the root router named after the source's type.
    static void Act(ActType actType, const Logic::Object& data, const ActSource& source);
};

class ArtActService final : public IArtActService, public std::enable_shared_from_this<ArtActService> {
public:
    class ArtActObserver;
    using ObserverList = std::vector<std::shared_ptr<ArtActObserver>>;

    ArtActService();

    using IArtActService::Act;
    void Act(const ContextPtr& ctx, ActType actType, const Logic::Object& data,
             const ActSource& source) override;
    std::shared_ptr<IArtActObserver> On(const std::vector<ActType>& actTypes) override;
    std::shared_ptr<IArtActObserver> On() override;

private:
    std::shared_ptr<ObserverList> _observers;
};

// The act-reporting shortcuts of view behaviours.
class ArtMonoBehaviour {
public:
    ArtMonoBehaviour() = delete;
    // The nearest view's open context, else a new context of the root router named after the
    // behaviour's type.
    static ContextPtr GetContext(engine::Component* behaviour);
    // The nearest view's open context, else a fresh open context around GetContext.
    static std::shared_ptr<IArtOpenContext> GetOpenContext(engine::Component* behaviour);
    // Nothing for a destroyed behaviour.
    static void Act(engine::Component* behaviour, ActType actType, const Logic::Object& data);
    static void Act(engine::Component* behaviour, const ContextPtr& ctx, ActType actType,
                    const Logic::Object& data);
};

}  // namespace ArtCore
