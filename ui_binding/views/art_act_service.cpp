#include "ui_binding/views/art_act_service.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
#include "core/pattern/type_name.h"
#include "engine/time.h"
#include "ui_binding/views/art_open_context.h"

namespace ArtCore {
namespace {

std::shared_ptr<IArtActService>& Shared() {
    static std::shared_ptr<IArtActService> instance = std::make_shared<ArtActService>();
    return instance;
}

std::string NameOf(ActType actType) {
    const std::string* name = ArtConst::ActTypeName::Get(actType);
    return name ? *name : std::string();
}

ContextPtr RootContext(const std::string& name) {
    if (auto boot = Logic::Pb::IBoot::GetInstance()) return boot->NewContext(name);
    return std::make_shared<Logic::Context>(name, Logic::Context::NewID(), "");
}

}  // namespace

ActSource::ActSource(engine::Component* component)
    : component_(component),
      isComponent_(component != nullptr),
      typeName_(component ? core::TypeName(typeid(*component)) : std::string()) {}

class ArtActService::ArtActObserver final : public IArtActObserver,
                                            public std::enable_shared_from_this<ArtActObserver> {
public:
    ArtActObserver(std::weak_ptr<ObserverList> observers, std::vector<ActType> actTypes)
        : _observers(std::move(observers)), _actTypeSet(std::move(actTypes)) {}

    bool Accepts(ActType actType) const {
        return _actTypeSet.empty() ||
               std::find(_actTypeSet.begin(), _actTypeSet.end(), actType) != _actTypeSet.end();
    }
    void Enqueue(ActItem item) { _queue.push_back(std::move(item)); }

    IArtPrefab* Prefab() const override { return prefabAlive_ ? Prefab_ : nullptr; }
    engine::Component* Behaviour() const override { return Behaviour_.Get(); }
    engine::GameObject* ViewObject() const override {
        engine::Component* behaviour = Behaviour_.Get();
        return behaviour ? behaviour->GetGameObject() : nullptr;
    }
    const Logic::Object& Data() const override { return Data_; }
    const ActSource& Source() const override { return Source_; }
    engine::Routine Next(OnAct onAct) override { return NextSteps(shared_from_this(), std::move(onAct)); }
    engine::Routine Wait(OnAct onAct) override { return WaitSteps(shared_from_this(), std::move(onAct)); }
    void Dispose() override {
        _queue.push_back(ActItem{});
        if (auto list = _observers.lock()) {
            auto self = shared_from_this();
            list->erase(std::remove(list->begin(), list->end(), self), list->end());
        }
    }

private:
    void Take(const ActItem& item) {
        Source_ = item.source;
        Data_ = item.data;
        engine::Component* component = item.source.Component();
        Behaviour_ = component;
        Prefab_ = component ? IArtPrefab::Get(component->GetGameObject()) : nullptr;
        prefabAlive_ = dynamic_cast<engine::Component*>(Prefab_);
    }
    static engine::Routine NextSteps(std::shared_ptr<ArtActObserver> self, OnAct onAct) {
        while (self->_queue.empty()) co_yield engine::NextFrame;
        ActItem item = std::move(self->_queue.front());
        self->_queue.pop_front();
        self->Take(item);
        if (onAct) onAct(item.actType);
    }
    static engine::Routine WaitSteps(std::shared_ptr<ArtActObserver> self, OnAct onAct) {
        for (;;) {
            while (!self->_queue.empty()) {
                ActItem item = std::move(self->_queue.front());
                self->_queue.pop_front();
                if (item.actType == ActType::None) co_return;
                self->Take(item);
                if (onAct) onAct(item.actType);
            }
            co_yield engine::NextFrame;
        }
    }

    std::deque<ActItem> _queue;
    std::weak_ptr<ObserverList> _observers;
    std::vector<ActType> _actTypeSet;
    IArtPrefab* Prefab_ = nullptr;
    engine::Ref<engine::Component> prefabAlive_;
    engine::Ref<engine::Component> Behaviour_;
    Logic::Object Data_;
    ActSource Source_;
};

ArtActService::ArtActService() : _observers(std::make_shared<ObserverList>()) {}

void ArtActService::Act(const ContextPtr& ctx, ActType actType, const Logic::Object& data,
                        const ActSource& source) {
    if (actType == ActType::None) return;
    const std::string name = NameOf(actType);
    if (auto boot = Logic::Pb::IBoot::GetInstance()) {
        Logic::Dictionary event;
        event.Set("actType", Logic::Object(name));
        event.Set("data", data);
        boot->Emit(ctx, EventName, Logic::Object(std::move(event)));
    }
    auto observers = *_observers;
    for (const auto& observer : observers)
        if (observer->Accepts(actType)) observer->Enqueue(ActItem{actType, data, source});
    const std::string line =
        "Enqueue actType: " + name + " FrameCount:" + std::to_string(engine::Time::FrameCount());
    if (ctx) ctx->Log(line);
}

std::shared_ptr<IArtActObserver> ArtActService::On(const std::vector<ActType>& actTypes) {
    auto observer = std::make_shared<ArtActObserver>(_observers, actTypes);
    _observers->push_back(observer);
    return observer;
}

std::shared_ptr<IArtActObserver> ArtActService::On() {
    return On(std::vector<ActType>{});
}

std::shared_ptr<IArtActService> IArtActService::Instance() {
    return Shared();
}

void IArtActService::Instance(std::shared_ptr<IArtActService> service) {
    Shared() = std::move(service);
}

std::shared_ptr<IArtActService> IArtActService::Get(engine::GameObject* gameObject) {
    IArtPrefab* view = IArtPrefab::Get(gameObject);
    return view ? Get(view) : Instance();
}

std::shared_ptr<IArtActService> IArtActService::Get(IArtPrefab* view) {
    auto app = view ? view->App() : nullptr;
    auto own = app ? app->GetService<IArtActService>() : nullptr;
    return own ? own : Instance();
}

void IArtActService::Act(engine::GameObject* gameObject, const ContextPtr& ctx, ActType actType,
                         const Logic::Object& data, const ActSource& source) {
    if (auto service = Get(gameObject)) service->Act(ctx, actType, data, source);
}

void IArtActService::Act(IArtPrefab* view, const ContextPtr& ctx, ActType actType, const Logic::Object& data,
                         const ActSource& source) {
    if (auto service = Get(view)) service->Act(ctx, actType, data, source);
}

void IArtActService::Act(ActType actType, const Logic::Object& data, const ActSource& source) {
    auto service = Instance();
    if (!service) return;
    const std::string name = source.TypeName().empty() ? std::string("IArtActService") : source.TypeName();
    service->Act(RootContext(name), actType, data, source);
}

ContextPtr ArtMonoBehaviour::GetContext(engine::Component* behaviour) {
    IArtPrefab* view = behaviour ? IArtPrefab::Get(behaviour->GetGameObject()) : nullptr;
    if (auto open = view ? view->OpenContext() : nullptr)
        return std::dynamic_pointer_cast<Logic::Pb::IContext>(open);
    return RootContext(behaviour ? core::TypeName(typeid(*behaviour)) : std::string("ArtMonoBehaviour"));
}

std::shared_ptr<IArtOpenContext> ArtMonoBehaviour::GetOpenContext(engine::Component* behaviour) {
    IArtPrefab* view = behaviour ? IArtPrefab::Get(behaviour->GetGameObject()) : nullptr;
    if (auto open = view ? view->OpenContext() : nullptr) return open;
    return ArtOpenContext::Make(GetContext(behaviour));
}

void ArtMonoBehaviour::Act(engine::Component* behaviour, ActType actType, const Logic::Object& data) {
    engine::Ref<engine::Component> alive(behaviour);
    if (!alive || behaviour->DestroyPending()) return;
    IArtActService::Act(behaviour->GetGameObject(), GetContext(behaviour), actType, data,
                        ActSource(behaviour));
}

void ArtMonoBehaviour::Act(engine::Component* behaviour, const ContextPtr& ctx, ActType actType,
                           const Logic::Object& data) {
    IArtActService::Act(behaviour ? behaviour->GetGameObject() : nullptr, ctx, actType, data,
                        ActSource(behaviour));
}

}  // namespace ArtCore
