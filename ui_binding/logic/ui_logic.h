#pragma once
// UiLogic: the logic component of a screen part. It owns the part's data tree, binds component
// properties of its objects to format strings, keeps values of the key-path store in its tree,
// and offers the actions buttons call: write a map into the tree, open or replace a page, open a
// child view, emit a page event, close.
//
//   auto* logic = root->AddComponent<Logic::Ui::UiLogic>();
//   logic->dataBind.push_back({"{count:add(1)}", "text", {label}});
//   logic->storage.push_back({"user.coins", "coins"});
//   button->onClick.Add([logic] { logic->OnAction("actionOnClose?from=menu"); });
//
// A logic registers with its page when it starts and hangs its tree under the opener's tree or
// the app's. Bindings end with the logic: once it is destroyed no setter runs, and a setter whose
// target is gone does nothing. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "core/logic/pb/context.h"
#include "core/logic/pb/event_emitter.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "ui_binding/data/data_format.h"
#include "ui_binding/data/data_observer.h"
#include "ui_binding/logic/ui_behaviour.h"
#include "ui_binding/logic/ui_logic_interceptor.h"
#include "ui_binding/page_members.h"

namespace engine {
class Scene;
namespace view {
class ViewAsset;
}
}  // namespace engine

namespace Logic::Ui {

struct LogicDataBind {
    std::string format;
    std::string property;
    std::vector<engine::Ref<engine::GameObject>> targets;
};

struct LogicPrefab {
    std::string name;
    std::shared_ptr<const engine::view::ViewAsset> prefab;
};

// A key path of the "storage://" store copied into the logic's tree and kept fresh.
struct LogicStorage {
    LogicStorage() = default;
    LogicStorage(std::string sourcePath, std::string targetPath)
        : source(std::move(sourcePath)), target(std::move(targetPath)) {}

    std::string source;
    std::string target;

    // The split paths; none while the text is empty.
    const std::optional<Data::KeyPath>& SourceKeys() const;
    const std::optional<Data::KeyPath>& TargetKeys() const;

private:
    mutable std::optional<std::optional<Data::KeyPath>> sourceKeys_;
    mutable std::optional<std::optional<Data::KeyPath>> targetKeys_;
};

class UiLogic : public UiBehaviour, public IUiLogic {
public:
    using PropertySetter = std::function<void(const Logic::Object& value)>;
    // A setter for the named property of the component, or an empty function.
    using PropertySetterFactory =
        std::function<PropertySetter(engine::Component& target, const std::string& name)>;

    UiLogic();
    ~UiLogic() override;

    int Id() const override { return id_; }
    std::string Name() const override;
    std::shared_ptr<Data::IDataObserver> Data() const override { return data_; }
    std::shared_ptr<IUiPage> Page() const override { return page_.lock(); }
    // The logic that opened this one as a child view, while it is alive.
    UiLogic* PrefabParent() const { return prefabParent_.Get(); }

    // Set before the start.
    std::vector<LogicDataBind> dataBind;
    std::vector<LogicPrefab> prefab;
    std::vector<LogicStorage> storage;
    std::vector<engine::Ref<engine::GameObject>> sceneActiveObjects;
    engine::Ref<UiLogic> parent;
    bool disabledAutoParent = false;

    // The page's context when the logic has a page, else one of the root router tagged with the
    // scene's name.
    std::shared_ptr<Pb::IContext> NewContext(const std::string& name);

    // Writes the action's arguments, evaluated against this tree, at the path of its name.
    void OnAction(const std::optional<std::string>& uri);
    // The same, written into the tree of the nearest logic at or above this object's parent;
    // nothing is written when there is none.
    void OnParentAction(const std::optional<std::string>& uri);
    // Emits the action's name with its arguments on the page.
    void OnClick(const std::optional<std::string>& uri);
    // Opens, or replaces the active page with, the scene the action names; its arguments are the
    // page's opening data.
    void OnOpen(const std::optional<std::string>& uri);
    void OnOpen(std::shared_ptr<Pb::IContext> context, const std::optional<std::string>& uri);
    void OnReplace(const std::optional<std::string>& uri);
    void OnReplace(std::shared_ptr<Pb::IContext> context, const std::optional<std::string>& uri);
    // Opens the named view asset under this logic, its arguments as the child's "data".
    void OnPrefab(const std::optional<std::string>& uri);
    void OnPrefab(std::shared_ptr<Pb::IContext> context, const std::optional<std::string>& uri);
    // A child view destroys itself (unless an interceptor takes the close over); a page's own
    // logic closes the page.
    void OnClose();
    engine::Routine OnClosing(std::shared_ptr<Pb::IContext> context);

    // A new, parentless instance of the named view asset; throws std::runtime_error when the
    // logic has none of that name.
    engine::GameObject* CreatePrefab(const std::string& name);
    void OpenPrefab(const std::shared_ptr<Pb::IContext>& context, engine::GameObject& view,
                    const Logic::Object& data);

    void OnSceneActive() override;
    void OnSceneUnActive() override;

    static UiLogic* GetUiLogic(engine::GameObject* object);
    static std::shared_ptr<Data::IDataObserver> GetData(engine::GameObject* object);
    static std::shared_ptr<Data::IDataObserver> GetData(const engine::Scene& scene);
    static EventDataFormat CreateEventDataFormat(const std::string& uri);
    static Event CreateEvent(Data::IDataObserver& tree, const std::string& uri);
    static bool IsChangeKeys(const Data::KeyPath& changeKeys, const std::optional<Data::KeyPath>& keys);

    static PropertySetter GetPropertySetter(engine::Component& target, const std::string& name);
    // Asked before the factories added earlier and the built-in ones.
    static void AddPropertySetter(PropertySetterFactory factory);
    // The one-line registration of a writable property of a component type.
    template <class T>
    static void RegisterProperty(std::string name, std::function<void(T&, const Logic::Object&)> set) {
        AddPropertySetter([name = std::move(name), set = std::move(set)](
                              engine::Component& target, const std::string& wanted) -> PropertySetter {
            auto* typed = dynamic_cast<T*>(&target);
            if (!typed || wanted != name) return {};
            engine::Ref<T> ref(typed);
            return [ref, set](const Logic::Object& value) {
                if (T* alive = ref.Get()) set(*alive, value);
            };
        });
    }
    // Asked in the order added, for the rest of the run; null is ignored. An interceptor that
    // throws stops what it was asked about, and the error reaches the caller.
    static void AddInterceptor(std::shared_ptr<IUiLogicInterceptor> interceptor);

    // Tests: back to the built-in setters, and no interceptors.
    static void ResetPropertySettersForTests();
    static void ResetForTests();

protected:
    void Start() override;
    void OnDestroy() override;
    using UiBehaviour::OnLoad;
    virtual engine::Routine OnLoad(std::shared_ptr<Pb::IContext> context);
    virtual engine::Routine OnGetStorage(std::shared_ptr<Pb::IContext> context, std::string source,
                                         Data::KeyPath targetKeys);
    virtual void OnStorageDataChange(const std::shared_ptr<Pb::IContext>& context,
                                     const Data::KeyPath& changeKeys, const Logic::Object& value);

private:
    struct Binding {
        std::shared_ptr<Data::DataFormat> format;
        std::vector<PropertySetter> setters;
        Data::OnDataObserver handler;
    };

    void FindPage();
    void Bind(const LogicDataBind& bind);
    void Write(const std::shared_ptr<Pb::IContext>& context, Data::IDataObserver* tree, const Event& event);
    void OnStorageDataChanged(const std::shared_ptr<Pb::IContext>& context, const std::string& name,
                              const Logic::Object& data);
    void Unsubscribe();

    int id_;
    std::shared_ptr<Data::DataObserver> data_;
    std::weak_ptr<IUiPage> page_;
    engine::Ref<UiLogic> prefabParent_;
    bool openedAsChild_ = false;
    std::map<std::string, std::shared_ptr<const engine::view::ViewAsset>> prefabs_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    Pb::EventCallback storageDataChanged_;
    bool storageSubscribed_ = false;
};

}  // namespace Logic::Ui
