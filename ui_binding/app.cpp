/*
 * Carries page requests to the router of the published boot and holds the app's single data tree.
 * Open and Replace only choose the route prefix; Send does the work for both and yields until the
 * boot's routine has ended. Reads and changes of app data go to the one tree that TheData creates
 * on first use.
 */
#include "ui_binding/app.h"

#include <stdexcept>
#include <utility>

#include "core/logic/pb/boot.h"
#include "engine/log.h"

namespace Logic::Ui {

namespace {

// Returns the pointer by reference so that ResetForTests can swap the tree behind it.
std::shared_ptr<Data::DataObserver>& TheData() {
    static auto data = std::make_shared<Data::DataObserver>();
    return data;
}

}  // namespace

engine::Routine App::Open(std::shared_ptr<Pb::IContext> context, std::string sceneName, Object data,
                          Pb::ResultCallback onResult) {
    return Send(std::move(context), "app:///open/" + sceneName, std::move(data), std::move(onResult));
}

engine::Routine App::Replace(std::shared_ptr<Pb::IContext> context, std::string sceneName, Object data,
                             Pb::ResultCallback onResult) {
    return Send(std::move(context), "app:///replace/" + sceneName, std::move(data), std::move(onResult));
}

engine::Routine App::Send(std::shared_ptr<Pb::IContext> context, std::string uri, Object data,
                          Pb::ResultCallback onResult) {
    auto boot = Pb::IBoot::GetInstance();
    if (!boot) {
        auto error = std::make_exception_ptr(std::logic_error("App: no boot is published to send " + uri));
        if (onResult) {
            onResult(nullptr, error);
        } else {
            engine::Debug::LogException(error, "App");
        }
        co_return;
    }
    engine::Routine sent =
        boot->Send(std::move(context), std::move(uri), std::move(data), std::move(onResult));
    co_yield std::move(sent);
}

const std::shared_ptr<Data::DataObserver>& App::Data() {
    return TheData();
}

void App::SetAndChange(std::shared_ptr<Pb::IContext> context, const Data::KeyPath& keys,
                       const Object& value) {
    TheData()->SetAndChange(context, keys, value);
}

// Code that copied the pointer from Data() earlier keeps the old tree and its observers; the next
// call of Data() gives the new one.
void App::ResetForTests() {
    TheData() = std::make_shared<Data::DataObserver>();
}

}  // namespace Logic::Ui
