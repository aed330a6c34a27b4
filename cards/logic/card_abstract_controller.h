#pragma once
// The base of the card screens' controllers: the module's data entry and the view opener they
// share. Main thread only.
#include <exception>
#include <memory>
#include <string>

#include "cards/i_data_system_entry.h"
#include "core/logic/object.h"
#include "core/logic/pb/boot.h"
#include "core/pattern/type_name.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ZurCard::LogicSystem::Controllers {

class CardAbstractController {
public:
    explicit CardAbstractController(IDataSystemEntry& entry) : DataSystem(entry) {}
    virtual ~CardAbstractController() = default;

    template <class T>
    struct OpenPopupRet {
        std::string Uri;
        // The object to place the view under; none for a popup.
        engine::GameObject* Parent = nullptr;
        T* View = nullptr;
        std::shared_ptr<ArtCore::IArtOpenContext> Ctx;
        bool OpenFailed() const { return View == nullptr; }
    };

    // Opens the view at `ret->Uri` with no data, the click mask shown while it loads, in an open
    // context named after T; a failure is written to that context's log and leaves no view, as
    // does a parent that went while the view loaded.
    template <class T>
    static engine::Routine OpenPopup(std::shared_ptr<OpenPopupRet<T>> ret) {
        const std::string name = core::ShortTypeName(typeid(T)) + ".Open";
        auto boot = Logic::Pb::IBoot::GetInstance();
        if (!boot) co_return;
        auto ctx = ArtCore::ArtOpenContext::Make(boot->NewContext(name, ""));
        // The parent may go while the view loads (a scene change): then the view goes too.
        const bool wantsParent = ret->Parent != nullptr;
        engine::Ref<engine::GameObject> parent(ret->Parent);
        auto view = std::make_shared<T*>(nullptr);
        auto error = std::make_shared<std::exception_ptr>();
        ArtCore::OpenResult<T> onOpened = [view, error](T* opened, std::exception_ptr e) {
            *view = opened;
            *error = e;
        };
        engine::Routine opening = ArtCore::IArtPrefab::Open<T>(
            ctx, ret->Uri, Logic::Object(Logic::Dictionary{}), std::move(onOpened));
        co_yield std::move(opening);
        if (*error) ctx->Log(name + ": " + engine::ExceptionMessage(*error));
        ret->Ctx = ctx;
        ret->View = *error ? nullptr : *view;
        if (wantsParent && ret->View && !parent) {
            ctx->Log(name + ": the parent is gone");
            engine::Object::Destroy(ret->View->ViewObject());
            ret->View = nullptr;
            ret->Parent = nullptr;
        }
        if (ret->Parent && ret->View) {
            engine::GameObject* object = ret->View->ViewObject();
            object->SetParent(parent.Get());
            object->GetTransform()->localPosition = {};
            object->GetTransform()->localScale = {1, 1, 1};
        }
    }

    IDataSystemEntry& DataSystem;
};

}  // namespace ZurCard::LogicSystem::Controllers
