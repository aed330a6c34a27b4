#pragma once
// The app as the view system sees it: page routines sent through the root router, and the app's
// global data, observed by key path.
//
//   boot->Post(Logic::Ui::App::Replace(boot->NewContext("Home"), "HomeScene", {}));
//   Logic::Ui::App::SetAndChange(context, {"gs", "network"}, "open");
//   Logic::Ui::App::Data()->On({"gs", "network"}, onNetwork);
//
// Main thread only.
#include <memory>
#include <string>

#include "core/data/data_context.h"
#include "core/data/data_observer.h"
#include "core/data/key_path.h"
#include "core/logic/object.h"
#include "core/logic/pb/context.h"
#include "core/logic/pb/router.h"
#include "engine/routine.h"

namespace Logic::Ui {

// The data context of a change made by routed code: the route context that made it.
class UiDataContext : public RuvelData::IDataContext {
public:
    explicit UiDataContext(std::shared_ptr<Pb::IContext> context) : context_(std::move(context)) {}
    const std::shared_ptr<Pb::IContext>& Context() const { return context_; }

private:
    std::shared_ptr<Pb::IContext> context_;
};

class App {
public:
    App() = delete;

    // Sends "app:///open/" + sceneName through the root router; the answer ({"id": page id}, or
    // the failure) goes to onResult when one is given. Without a published boot the failure is
    // logged, or handed to onResult.
    static engine::Routine Open(std::shared_ptr<Pb::IContext> context, std::string sceneName, Object data,
                                Pb::ResultCallback onResult = {});
    // The same with "app:///replace/".
    static engine::Routine Replace(std::shared_ptr<Pb::IContext> context, std::string sceneName, Object data,
                                   Pb::ResultCallback onResult = {});

    // The app's data: read with Get, observed with On and Off.
    static const std::shared_ptr<RuvelData::DataObserver>& Data();
    // Stores the value at the path and notifies the path's observers, with the context as the
    // change's data context.
    static void SetAndChange(std::shared_ptr<Pb::IContext> context, const RuvelData::KeyPath& keys,
                             const Object& value);

    // Tests: a fresh, empty data tree.
    static void ResetForTests();

private:
    static engine::Routine Send(std::shared_ptr<Pb::IContext> context, std::string uri, Object data,
                                Pb::ResultCallback onResult);
};

}  // namespace Logic::Ui
