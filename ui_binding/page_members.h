#pragma once
// What a page holds of the logic on its scene: logic components, each owning a data tree, and
// logic scripts, called by an action text. They register with their page by id.
#include <memory>
#include <string>

#include "core/logic/pb/context.h"
#include "engine/routine.h"
#include "ui_binding/data/i_data_observer.h"

namespace Logic::Ui {

class IUiPage;

class IUiLogic {
public:
    virtual ~IUiLogic() = default;

    virtual int Id() const = 0;
    // The name of the engine object it sits on.
    virtual std::string Name() const = 0;
    virtual std::shared_ptr<Data::IDataObserver> Data() const = 0;
    // The page it registered with, or null.
    virtual std::shared_ptr<IUiPage> Page() const = 0;
    // The page's scene became, or stopped being, the active one.
    virtual void OnSceneActive() {}
    virtual void OnSceneUnActive() {}
};

class IUiLogicScript {
public:
    virtual ~IUiLogicScript() = default;

    virtual int Id() const = 0;
    virtual std::string Name() const = 0;
    // Runs the method named by the action text, with the arguments of its query.
    virtual engine::Routine Call(std::shared_ptr<Pb::IContext> context, std::string callText) = 0;
};

}  // namespace Logic::Ui
