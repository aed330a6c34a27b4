/*
 * Turns an asset path into an opened module script, in three steps: instantiate the asset, find
 * the script on its root object, run the script's opening routine. Each step that fails answers
 * the caller with an error and ends the routine; once an instance exists, it is released first.
 * The steps may spread over several frames, so the objects are held by Refs and checked again
 * after each wait.
 */
#include "modules/app/open/zur_open.h"

#include <functional>
#include <stdexcept>

#include "engine/component.h"
#include "engine/ref.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act/i_zur_up_event_service.h"

namespace Zur {

namespace {

// Module scripts raise acts and up events through the component router; once per process.
void UseServiceRoutes() {
    // The initialiser of a local static runs once, so later opens pass through here without
    // registering the routes again.
    static const bool used = [] {
        IZurUpEventService::Use();
        IZurActService::Use();
        return true;
    }();
    (void)used;
}

// Shared with the instantiation callback, which therefore has somewhere valid to write whenever it
// runs.
struct Instantiated {
    engine::Ref<engine::GameObject> object;
    std::exception_ptr error;
    bool made = false;
};

// Runs the script's routine, catching what escapes it so the caller can be told.
engine::Routine Guarded(engine::Routine routine, std::shared_ptr<std::exception_ptr> failure) {
    try {
        co_yield std::move(routine);
    } catch (...) {
        *failure = std::current_exception();
    }
}

}  // namespace

// For "zur.activity.piggy.bank" and "Home" this gives
// "Packages/zur.activity.piggy.bank/Assets/Zur/Home.prefab".
std::string ZurOpen::AssetPath(const std::string& packageName, const std::string& zurName) {
    return "Packages/" + packageName + "/Assets/Zur/" + zurName + ".prefab";
}

engine::Routine ZurOpen::OpenAsset(std::shared_ptr<IZurLogicContext> ctx, std::string path,
                                   Logic::Object data, ErasedResult onResult, engine::Transform* parent,
                                   std::string typeName, FindScript find) {
    UseServiceRoutes();
    auto answer = [&onResult](IZurLogicScript<>* script, std::exception_ptr error) {
        if (onResult) onResult(script, std::move(error));
    };
    auto made = std::make_shared<Instantiated>();
    engine::GameObject* parentObject = parent ? parent->GetGameObject() : nullptr;
    // Named locals: gcc 12 destroys temporaries of a co_yield expression twice.
    std::function<void(std::exception_ptr, engine::GameObject*)> onMade = [made](std::exception_ptr error,
                                                                                 engine::GameObject* object) {
        made->made = true;
        made->object = engine::Ref<engine::GameObject>(object);
        made->error = std::move(error);
    };
    // The path is passed without being moved, as the error messages below still need it.
    engine::Routine instantiating =
        Corvane::Assets::SnapAddressable::InstantiateAsync(path, parentObject, std::move(onMade));
    co_yield std::move(instantiating);
    // An object that is missing or already destroyed counts as a failure even when no error was
    // given.
    if (made->error || !made->object) {
        answer(nullptr, made->error
                            ? made->error
                            : std::make_exception_ptr(std::runtime_error("no module asset at " + path)));
        co_return;
    }
    engine::GameObject* object = made->object.Get();
    IZurLogicScript<>* script = find(*object);
    if (!script) {
        Corvane::Assets::Snap::ReleaseInstance(object);
        answer(nullptr, std::make_exception_ptr(std::runtime_error(path + " not implemented " + typeName)));
        co_return;
    }
    // The script pointer alone cannot show whether the script outlived its own opening; this Ref
    // can.
    engine::Ref<engine::Component> alive(dynamic_cast<engine::Component*>(script));
    // A script that fails to open is no module: its caller hears of it and the instance goes.
    auto failure = std::make_shared<std::exception_ptr>();
    engine::Routine opening = Guarded(script->Open(std::move(ctx), std::move(data)), failure);
    co_yield std::move(opening);
    if (*failure) {
        // The opening may have destroyed the instance itself, and then there is nothing left to
        // release.
        if (made->object) Corvane::Assets::Snap::ReleaseInstance(made->object.Get());
        answer(nullptr, *failure);
        co_return;
    }
    // A script that opened without error but was destroyed meanwhile is answered as null with a
    // null error, so a caller must test the script as well as the error.
    answer(alive ? script : nullptr, nullptr);
}

}  // namespace Zur
