#pragma once
// Hooks that other parts of the game register to take part in what logic components do: opening
// and closing child views, and the actions buttons run.
//
//   Logic::Ui::UiLogic::AddInterceptor(std::make_shared<PopupInterceptor>());
//
// The logic is null when a page asks about its own root objects. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "core/logic/object.h"
#include "core/logic/pb/context.h"
#include "ui_binding/data/data_format.h"

namespace engine {
class GameObject;
}

namespace Logic::Ui {

class UiLogic;

// An action text read: its name and its query's formats by key.
struct EventDataFormat {
    std::string name;
    std::map<std::string, Data::DataFormat> data;
};

// An action text evaluated against a tree.
struct Event {
    std::string name;
    Dictionary data;
};

class IUiLogicInterceptor {
public:
    virtual ~IUiLogicInterceptor() = default;

    // False keeps the child view from opening.
    virtual bool OnPrefabWillOpen(UiLogic* logic, const std::shared_ptr<Pb::IContext>& context,
                                  const Event& event) = 0;
    virtual void OnPrefabDidOpen(UiLogic* logic, const std::shared_ptr<Pb::IContext>& context,
                                 engine::GameObject& view) = 0;
    virtual void OnPrefabDidLoad(UiLogic* logic, const std::shared_ptr<Pb::IContext>& context,
                                 engine::GameObject& view) = 0;
    // True takes the close over: the view is left to this interceptor.
    virtual bool OnPrefabWillClose(UiLogic* logic, const std::shared_ptr<Pb::IContext>& context,
                                   engine::GameObject& view) = 0;
    // False keeps the action from running.
    virtual bool OnWillAction(UiLogic& logic, const std::shared_ptr<Pb::IContext>& context,
                              const Event& event) = 0;
    virtual void OnDidAction(UiLogic& logic, const std::shared_ptr<Pb::IContext>& context,
                             const Event& event) = 0;
};

}  // namespace Logic::Ui
