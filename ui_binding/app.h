#pragma once
// The app as the view system sees it: page routines sent through the root router, and the app's
// data, the root of every logic's data tree, observed by key path.
//
//   boot->Post(Logic::Ui::App::Replace(boot->NewContext("Home"), "HomeScene", {}));
//   Logic::Ui::App::SetAndChange(context, {"gs", "network"}, "open");
//   Logic::Ui::App::Data()->On({"gs", "network"}, onNetwork);
//
// Main thread only.
#include <memory>
#include <string>

#include "core/logic/object.h"
#include "core/logic/pb/context.h"
#include "core/logic/pb/router.h"
#include "engine/routine.h"
#include "ui_binding/data/data_observer.h"
#include "ui_binding/data/key_path.h"

namespace Logic::Ui {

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
    static const std::shared_ptr<Data::DataObserver>& Data();
    // Stores the value at the path and announces the path, with the context as the change's.
    static void SetAndChange(std::shared_ptr<Pb::IContext> context, const Data::KeyPath& keys,
                             const Object& value);

    // Tests: a fresh, empty data tree.
    static void ResetForTests();

private:
    static engine::Routine Send(std::shared_ptr<Pb::IContext> context, std::string uri, Object data,
                                Pb::ResultCallback onResult);
};

}  // namespace Logic::Ui
