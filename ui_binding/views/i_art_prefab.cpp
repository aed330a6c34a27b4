/*
 * Finds the view an object belongs to, and opens a view asset as a routine: load it, find its
 * view, hand over the open context, then the data, then answer. The failures checked for along the
 * way reach the callback as an exception pointer with a null view, instead of being thrown out of
 * the routine.
 */
#include "ui_binding/views/i_art_prefab.h"

#include <stdexcept>
#include <utility>

#include "core/logic/pb/boot.h"
#include "ui_binding/assets/art_reference.h"
#include "ui_binding/assets/i_art_assets_service.h"
#include "ui_binding/logic/ui_logic.h"

namespace ArtCore {
namespace {

// Shared by the routine and the load callback, so the callback has valid storage even if the
// routine's frame is gone.
struct Loaded {
    engine::Ref<engine::GameObject> object;
    std::exception_ptr error;
};

// Answers an empty function without a boot, a host object or a mask, so the result must be tested
// before it is called.
std::function<void()> ShowClickMask() {
    auto boot = Logic::Pb::IBoot::GetInstance();
    engine::GameObject* root = boot ? boot->HostObject() : nullptr;
    if (!root) return {};
    auto* mask = root->GetComponentInChildren<IArtScreenClickMask>(false);
    return mask ? mask->ShowAutoHideMask(3.0) : std::function<void()>();
}

}  // namespace

IArtPrefab* IArtPrefab::Get(engine::GameObject* gameObject) {
    // The search starts at the object itself, so a view there wins over those on its parents.
    for (; gameObject; gameObject = gameObject->Parent())
        if (auto* view = gameObject->GetComponent<IArtPrefab>()) return view;
    return nullptr;
}

engine::Routine IArtPrefab::OpenView(std::shared_ptr<IArtOpenContext> ctx, std::string uri,
                                     Logic::Object data, OpenResult<IArtPrefab> cb,
                                     engine::GameObject* gameObject, OpenProgress progress,
                                     bool showClickMask, FindView find) {
    auto answer = [&cb](IArtPrefab* view, std::exception_ptr error) {
        if (cb) cb(view, std::move(error));
    };
    std::shared_ptr<IArtAssetsService> service = IArtAssetsService::Instance();
    if (!service) {
        answer(nullptr, std::make_exception_ptr(std::runtime_error("not found IArtAssetsService.Instance")));
        co_return;
    }
    std::function<void()> hideMask = showClickMask ? ShowClickMask() : std::function<void()>();
    auto loaded = std::make_shared<Loaded>();
    engine::Routine loading = service->Get<engine::GameObject>(
        std::dynamic_pointer_cast<Logic::Pb::IContext>(ctx), uri, std::move(progress),
        [loaded](engine::GameObject* object, std::exception_ptr error) {
            loaded->object = object;
            loaded->error = std::move(error);
        },
        gameObject);
    co_yield std::move(loading);
    // Hidden before the result is examined, so the failure paths below lift the mask as well.
    if (hideMask) hideMask();
    if (loaded->error || !loaded->object) {
        // The loader's own error wins; a load that ends with neither object nor error gets one
        // made here.
        answer(nullptr, loaded->error
                            ? loaded->error
                            : std::make_exception_ptr(std::runtime_error("no view asset at " + uri)));
        co_return;
    }
    engine::GameObject* object = loaded->object.Get();
    IArtPrefab* view = find(*object);
    if (!view) {
        // No view will be handed to the caller, so the loaded object is given back here.
        ArtReference::Release(object);
        answer(nullptr,
               std::make_exception_ptr(std::runtime_error("prefab not implement IArtPrefab: " + uri)));
        co_return;
    }
    // Taken before the context and data are handed over, because either call may destroy the view
    // and the raw pointer would not show it.
    engine::Ref<engine::Component> alive(dynamic_cast<engine::Component*>(view));
    view->OpenContext(ctx);
    auto boot = Logic::Pb::IBoot::GetInstance();
    engine::GameObject* root = boot ? boot->HostObject() : nullptr;
    // Checked again since taking the context may have destroyed the object; without a host the
    // data is skipped but the view is still answered.
    if (root && loaded->object) {
        auto* logic = root->GetComponent<Logic::Ui::UiLogic>();
        if (!logic) logic = root->AddComponent<Logic::Ui::UiLogic>();
        logic->OpenPrefab(std::dynamic_pointer_cast<Logic::Pb::IContext>(ctx), *object, data);
    }
    // A view that went away while opening is answered as null with no error, so callers must test
    // the view as well as the error.
    answer(alive ? view : nullptr, nullptr);
}

}  // namespace ArtCore
