#pragma once
// UiLogic: the logic component of a screen part. It owns the part's data tree, binds component
// properties of its objects to format strings and writes what buttons report into the tree.
//
//   auto* logic = root->AddComponent<Logic::Ui::Components::UiLogic>();
//   logic->dataBind.push_back({"{count:add(1)}", "text", {label}});
//   button->onClick.Add([logic] { logic->OnAction("actionOnClose?from=menu"); });
//
// Bindings end with the logic: once it is destroyed no setter runs, and a setter whose target is
// gone does nothing. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "ui_binding/data/data_format.h"
#include "ui_binding/data/data_observer.h"
#include "ui_binding/logic/ui_behaviour.h"

namespace Logic::Ui::Components {

struct LogicDataBind {
    std::string format;
    std::string property;
    std::vector<engine::Ref<engine::GameObject>> targets;
};

// An action text read: its name and its query's formats by key.
struct EventDataFormat {
    std::string name;
    std::map<std::string, Data::DataFormat> data;
};

struct Event {
    std::string name;
    Dictionary data;
};

class UiLogic : public UiBehaviour {
public:
    using PropertySetter = std::function<void(const Logic::Object& value)>;
    // A setter for the named property of the component, or an empty function.
    using PropertySetterFactory =
        std::function<PropertySetter(engine::Component& target, const std::string& name)>;

    UiLogic();
    ~UiLogic() override;

    int Id() const { return id_; }
    std::string Name() const;
    const std::shared_ptr<Data::DataObserver>& Data() const { return data_; }

    std::vector<LogicDataBind> dataBind;
    engine::Ref<UiLogic> parent;

    // Writes the action's arguments, evaluated against this tree, at the path of its name.
    void OnAction(const std::optional<std::string>& uri);
    // The same, written into the tree of the nearest logic at or above this object's parent;
    // nothing is written when there is none.
    void OnParentAction(const std::optional<std::string>& uri);

    static UiLogic* GetUiLogic(engine::GameObject* object);
    static std::shared_ptr<Data::DataObserver> GetData(engine::GameObject* object);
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
    // Tests: back to the built-in setters.
    static void ResetPropertySettersForTests();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Binding {
        std::shared_ptr<Data::DataFormat> format;
        std::vector<PropertySetter> setters;
        Data::OnDataObserver handler;
    };

    void Bind(const LogicDataBind& bind);

    int id_;
    std::shared_ptr<Data::DataObserver> data_;
    std::vector<std::unique_ptr<Binding>> bindings_;
};

}  // namespace Logic::Ui::Components
