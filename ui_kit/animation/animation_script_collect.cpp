/*
 * Plays the collect state on the animator and, when the matching activity has its double buff on,
 * opens a separate view to show the count. PlayAni starts the routine chain, and CreateIPrefab
 * reads the activity's plugins and picks the branch. On the double branch the values reach the
 * view through its open context's data, and an observer on the view brings back the finish signal.
 * Both branches end in OnCompleted as long as the step still exists.
 */
#include "ui_kit/animation/animation_script_collect.h"

#include <string>

#include "core/log/log_manager.h"
#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
#include "engine/ui/anim/string_hash.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "ui_binding/views/art_key.h"
#include "ui_binding/views/art_open_context.h"
#include "ui_kit/animation/animator_extend.h"
#include "ui_kit/layout/go_enhance.h"

namespace Corvane::AnimationScript::Component {

namespace {

using ArtTile::Outlet::IArtTileDoubleBuffPlugin;
using ArtTile::Outlet::IArtTileHomeActivityCollectPlugin;

// Used both to start the state and, hashed, to wait for it, so the two cannot drift apart.
constexpr const char* kCollectState = "collect";
// The anchor of the golden-treasure collect text.
constexpr int kGoldenTreasureCollectTextAnchor = 14;

// Without a boot instance a standalone context with a new id is made, so the open still has one to
// work with.
std::shared_ptr<Logic::Pb::IContext> RootContext(const std::string& name) {
    if (auto boot = Logic::Pb::IBoot::GetInstance()) return boot->NewContext(name);
    return std::make_shared<Logic::Context>(name, Logic::Context::NewID(), "");
}

const ArtCore::ArtKey<>& DoubleCollectDataKey() {
    static const ArtCore::ArtKey<> key("DoubleCollectData");
    return key;
}

// The static gives the key one address for the whole run; ShowDoubleCollect recognises the finish
// signal by comparing that address.
const ArtCore::ArtKey<>& ActionOnDoubleAnimFinishKey() {
    static const ArtCore::ArtKey<> key("ActionOnDoubleAnimFinish");
    return key;
}

// Null, with a report, when no open context can be made (no root router to route through).
std::shared_ptr<ArtCore::IArtOpenContext> OpenContextFor(const std::shared_ptr<Logic::Pb::IContext>& ctx) {
    try {
        return ArtCore::ArtOpenContext::Make(ctx);
    } catch (const std::exception&) {
        Basic::Log::LogManager::LogFatal("AnimationScriptIEnumerator open context failed",
                                         std::current_exception(), "AnimationScript", "P2");
        return nullptr;
    }
}

// Filled by the open callback and held through a shared pointer, so a callback that comes after
// the routine has ended still writes to live memory.
struct Opened {
    ArtCore::IArtPrefab* view = nullptr;
    engine::Ref<engine::GameObject> object;
};

struct Arrived {
    const ArtCore::IArtKey<>* key = nullptr;
};

}  // namespace

void AnimationScriptIEnumerator::PlayAni() {
    // With no animator there is nothing to wait for, so the step completes at once and does not
    // hold up its group.
    if (!GetGameObject() || GetGameObject()->DestroyPending() || !animator) {
        OnCompleted();
        return;
    }
    StartRoutine(PlayAniByIEnumerator(this));
}

engine::Routine AnimationScriptIEnumerator::PlayAniByIEnumerator(
    engine::Ref<AnimationScriptIEnumerator> self) {
    if (!self) co_return;
    if (auto* target = self->animator.Get()) target->Play(kCollectState, 0, 0);
    auto create = CreateIPrefab(self);
    co_yield std::move(create);
}

engine::Routine AnimationScriptIEnumerator::CreateIPrefab(engine::Ref<AnimationScriptIEnumerator> self) {
    std::string count;
    int direction = 1;
    bool doubleBuff = false;
    // The loop does not stop at a match, so the last one sets count and direction: with numbers 3
    // and 5 the count is "5". With no match the normal branch runs.
    for (auto* plugin :
         Corvane::Assets::Bootstrap::GetComponentsInChildren<IArtTileHomeActivityCollectPlugin>()) {
        if (plugin->ActivityId() != GoldenTreasureActivityId) continue;
        count = std::to_string(plugin->GetCollectNumber());
        direction = static_cast<int>(plugin->Location());
        if (auto* buff = dynamic_cast<IArtTileDoubleBuffPlugin*>(plugin))
            doubleBuff = buff->DoubleBuffState();
    }
    if (doubleBuff) {
        auto show = ShowDoubleCollect(self, std::move(count), direction);
        co_yield std::move(show);
        co_return;
    }
    co_yield engine::NextFrame;
    if (!self) co_return;
    ArtView::Animation::AnimatorWaitForComplete wait(self->animator.Get(), "",
                                                     engine::anim::StringToHash(kCollectState), 0);
    co_yield std::move(wait);
    if (self) self->OnCompleted();
}

engine::Routine AnimationScriptIEnumerator::ShowDoubleCollect(engine::Ref<AnimationScriptIEnumerator> self,
                                                              std::string count, int direction) {
    // On this branch completeTime is the lead time before the view opens; zero or less opens it
    // without waiting.
    auto wait = Base::WaitGameSeconds(self->completeTime);
    co_yield std::move(wait);
    if (!self) co_return;
    auto ctx = RootContext("ArtActivityCollectDoublePrefabArtActivityCollectDoublePrefab.Open");
    auto openContext = OpenContextFor(ctx);
    auto opened = std::make_shared<Opened>();
    auto open =
        self->Open(openContext, Logic::Object{}, [opened](ArtCore::IArtPrefab* view, std::exception_ptr) {
            opened->view = view;
            if (view) opened->object = view->ViewObject();
        });
    // Without a context the open is not waited for, and the check on the view below completes the
    // step.
    if (openContext) co_yield std::move(open);
    if (!self) co_return;
    // A view that could not open has nothing to wait for.
    if (!opened->view || !opened->object || opened->view->IsDestroyed()) {
        self->OnCompleted();
        co_return;
    }
    auto* view = opened->view;
    Infrastructure::Layout::GOEnhance::SetParent(opened->object.Get(), self->GetGameObject());
    // The view was opened with an empty object, so the record is set afterwards. For a count of 20
    // and a location of 1 it holds "20", 1 and 14.
    if (auto viewContext = view->OpenContext()) {
        if (auto data = viewContext->Data()) {
            Logic::Dictionary record{
                {"CollectDoubleString", Logic::Object(count)},
                {"Direction", Logic::Object(static_cast<std::int32_t>(direction))},
                {"AnchorKey", Logic::Object(static_cast<std::int32_t>(kGoldenTreasureCollectTextAnchor))}};
            DoubleCollectDataKey().Set(ctx, *data, Logic::Object(std::move(record)));
        }
    }
    const ArtCore::IArtKey<>* finish = &ActionOnDoubleAnimFinishKey();
    auto observer = view->On({finish});
    // Takes one key per pass and ignores others than the finish key. Each pass has its own
    // Arrived, so a key from an earlier pass is never read again.
    for (;;) {
        auto arrived = std::make_shared<Arrived>();
        auto next = observer->Next([arrived](const ArtCore::IArtKey<>* key) { arrived->key = key; });
        co_yield std::move(next);
        if (!arrived->key) break;  // the view's actions ended: it stays
        if (arrived->key == finish) {
            // The view is a raw pointer, so the object reference is tested first in case the view
            // went away during the wait.
            if (opened->object) view->OnClose();
            break;
        }
    }
    observer->Dispose();
    if (self) self->OnCompleted();
}

engine::Routine AnimationScriptIEnumerator::Open(std::shared_ptr<ArtCore::IArtOpenContext> ctx,
                                                 Logic::Object data,
                                                 ArtCore::OpenResult<ArtCore::IArtPrefab> cb) {
    return ArtCore::IArtPrefab::Open<ArtCore::IArtPrefab>(std::move(ctx), DoubleCollectPrefab,
                                                          std::move(data), std::move(cb), nullptr, {}, true);
}

}  // namespace Corvane::AnimationScript::Component
