#pragma once
// Global hooks into the opening and closing of views, and around the actions they run.
//
//   Logic::Ui::UiLogic::AddInterceptor(std::make_shared<PopupInterceptor>());
//
// Pages call them for their scene's root objects. Main thread only.
#include <memory>
#include <string>

#include "core/logic/object.h"
#include "core/logic/pb/context.h"

namespace engine {
class GameObject;
}

namespace Logic::Ui {

class IUiLogicInterceptor {
public:
    virtual ~IUiLogicInterceptor() = default;

    // False keeps the view from opening.
    virtual bool OnPrefabWillOpen(const std::shared_ptr<Pb::IContext>& context, engine::GameObject& view) = 0;
    virtual void OnPrefabDidOpen(const std::shared_ptr<Pb::IContext>& context, engine::GameObject& view) = 0;
    virtual void OnPrefabDidLoad(const std::shared_ptr<Pb::IContext>& context, engine::GameObject& view) = 0;
    // True takes the close over: the view is left to this interceptor.
    virtual bool OnPrefabWillClose(const std::shared_ptr<Pb::IContext>& context,
                                   engine::GameObject& view) = 0;
    // False keeps the action from running.
    virtual bool OnWillAction(const std::shared_ptr<Pb::IContext>& context, const std::string& action,
                              const Object& data) = 0;
    virtual void OnDidAction(const std::shared_ptr<Pb::IContext>& context, const std::string& action,
                             const Object& data) = 0;
};

class UiLogic {
public:
    UiLogic() = delete;

    // Interceptors are asked in the order added and kept for the rest of the run; null is ignored.
    static void AddInterceptor(std::shared_ptr<IUiLogicInterceptor> interceptor);

    // Every interceptor is told, even after one has refused or taken over; an interceptor that
    // throws is logged and counts as allowing (and as not taking over).
    static void PrefabDidLoad(const std::shared_ptr<Pb::IContext>& context, engine::GameObject& view);
    static bool PrefabWillOpen(const std::shared_ptr<Pb::IContext>& context, engine::GameObject& view);
    static void PrefabDidOpen(const std::shared_ptr<Pb::IContext>& context, engine::GameObject& view);
    static bool PrefabWillClose(const std::shared_ptr<Pb::IContext>& context, engine::GameObject& view);

    // Tests: forgets every interceptor.
    static void ResetForTests();
};

}  // namespace Logic::Ui
