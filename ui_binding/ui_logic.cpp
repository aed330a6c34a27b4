/*
 * Keeps one list of interceptors for the whole program and passes view events to them in the order
 * they were added. The hooks share one loop that catches what an interceptor throws, and the two
 * that ask a question fold the answers into one bool.
 */
#include "ui_binding/ui_logic.h"

#include <exception>
#include <functional>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"

namespace Logic::Ui {

namespace {

// Built on first use, so interceptors can be added while other static objects are still being set
// up.
std::vector<std::shared_ptr<IUiLogicInterceptor>>& Interceptors() {
    static std::vector<std::shared_ptr<IUiLogicInterceptor>> interceptors;
    return interceptors;
}

// Each interceptor in turn, on a copy of the list: one may add another while it is called.
template <class Call>
void Each(const char* hook, engine::GameObject& view, Call&& call) {
    // The copy also holds a share of each interceptor, so none is freed during the loop. One added
    // meanwhile is first called at the next hook.
    const auto interceptors = Interceptors();
    for (const auto& interceptor : interceptors) {
        // Sits inside the loop so that a throw ends only that interceptor's turn.
        try {
            call(*interceptor);
        } catch (...) {
            engine::Debug::LogException(std::current_exception(),
                                        std::string("UiLogic ") + hook + " of '" + view.Name() + "'");
        }
    }
}

}  // namespace

void UiLogic::AddInterceptor(std::shared_ptr<IUiLogicInterceptor> interceptor) {
    if (interceptor) Interceptors().push_back(std::move(interceptor));
}

void UiLogic::PrefabDidLoad(const std::shared_ptr<Pb::IContext>& context, engine::GameObject& view) {
    Each("OnPrefabDidLoad", view, [&](IUiLogicInterceptor& i) { i.OnPrefabDidLoad(context, view); });
}

bool UiLogic::PrefabWillOpen(const std::shared_ptr<Pb::IContext>& context, engine::GameObject& view) {
    bool allowed = true;
    Each("OnPrefabWillOpen", view, [&](IUiLogicInterceptor& i) {
        // Only ever lowered, so a later yes cannot undo an earlier no.
        if (!i.OnPrefabWillOpen(context, view)) allowed = false;
    });
    return allowed;
}

void UiLogic::PrefabDidOpen(const std::shared_ptr<Pb::IContext>& context, engine::GameObject& view) {
    Each("OnPrefabDidOpen", view, [&](IUiLogicInterceptor& i) { i.OnPrefabDidOpen(context, view); });
}

bool UiLogic::PrefabWillClose(const std::shared_ptr<Pb::IContext>& context, engine::GameObject& view) {
    bool takenOver = false;
    Each("OnPrefabWillClose", view, [&](IUiLogicInterceptor& i) {
        if (i.OnPrefabWillClose(context, view)) takenOver = true;
    });
    return takenOver;
}

void UiLogic::ResetForTests() {
    Interceptors().clear();
}

}  // namespace Logic::Ui
