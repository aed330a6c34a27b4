/*
 * Runs one icon from opening to its last tap as a single routine. The context comes first, then
 * the view, its place in the slot, the owner's `placed` work, the answer, and at last the tap
 * loop. Owner, slot and icon can go during a wait, so they are checked again after it. The answer
 * comes before the taps, so a caller should use `onResult` and not wait for the routine to end.
 */
#include "home/tile_art/activity_icon_open.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "core/logic/pb/boot.h"
#include "home/popup_stack/outlet/icon_slot_fit.h"
#include "home/tile_art/art_activity_icon.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_binding/views/open_into.h"

namespace ArtTile {

engine::Routine OpenActivityIcon(ActivityIconOpen spec, engine::Ref<engine::GameObject> slot,
                                 std::function<void(engine::GameObject*)> onResult) {
    auto answer = [&onResult](engine::GameObject* object) {
        // Emptied before the call, so a second answer, even from inside the callback, does
        // nothing.
        if (auto call = std::exchange(onResult, nullptr)) call(object);
    };
    auto alive = [&spec] { return !spec.alive || spec.alive(); };
    std::shared_ptr<ArtCore::ArtOpenContext> ctx;
    try {
        auto boot = Logic::Pb::IBoot::GetInstance();
        if (!boot) throw std::logic_error("no boot");
        ctx = ArtCore::ArtOpenContext::Make(boot->NewContext(spec.route, ""));
    } catch (...) {
        if (spec.failed) spec.failed(std::current_exception(), true);
        answer(nullptr);
        co_return;
    }
    auto opened = std::make_shared<ArtCore::OpenedView<ArtActivityIcon::ArtActivityIconUIPrefab>>();
    // An empty reference can mean that no slot was given or that it was destroyed during the open.
    // Noting it beforehand tells the two apart: only a lost slot discards the icon.
    const bool hadSlot = static_cast<bool>(slot);
    {
        engine::Routine opening = ArtCore::OpenInto(opened, ctx, spec.uri);
        co_yield std::move(opening);
    }
    if (!opened->view || !alive()) {
        if (spec.failed) spec.failed(opened->error, false);
        answer(nullptr);
        co_return;
    }
    engine::Ref<engine::GameObject> icon(opened->view->ViewObject());
    if (hadSlot && !slot) {
        engine::Object::Destroy(icon.Get());
        answer(nullptr);
        co_return;
    }
    if (slot) Outlet::PlaceIconInSlot(*icon.Get(), *slot.Get());
    if (spec.placed) {
        engine::Routine placing = spec.placed(icon);
        co_yield std::move(placing);
    }
    answer(icon ? icon.Get() : nullptr);
    if (!icon || !opened->view) co_return;
    engine::Routine taps = AnswerIconTaps(
        *opened->view, [icon, alive] { return icon && alive(); }, std::move(spec.clicked));
    co_yield std::move(taps);
}

engine::Routine AnswerIconTaps(ArtCore::IArtPrefab& view, std::function<bool()> alive,
                               std::function<engine::Routine()> clicked) {
    const ArtCore::IArtKey<>* click = &ArtActivityIcon::Def::IActivityIconUIPrefab::actionOnClickIcon;
    auto observer = view.On({click});
    const ArtCore::ObserverLease lease{observer};
    for (;;) {
        auto arrived = std::make_shared<const ArtCore::IArtKey<>*>(nullptr);
        {
            engine::Routine next =
                observer->Next([arrived](const ArtCore::IArtKey<>* key) { *arrived = key; });
            co_yield std::move(next);
        }
        // The key stays null when the wait ends without a tap.
        if (!*arrived || (alive && !alive())) co_return;
        if (!clicked) continue;
        engine::Routine work = clicked();
        co_yield std::move(work);
    }
}

}  // namespace ArtTile
