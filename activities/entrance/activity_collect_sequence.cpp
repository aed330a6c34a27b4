// The entrance's collect sequence: after a won level the items fly into their icons one after
// the other, the top row first, then the right column, then the left.
#include <algorithm>
#include <memory>
#include <string>

#include "activities/entrance/activity_entrance_view.h"
#include "activities/entrance/i_play_collect_anim.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/game_object.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "ui_kit/animation/animation_script_group.h"

namespace Corvane::Activity::Entrance::Ui {

namespace {

using ArtTile::Outlet::IArtTileHomeActivityCollectPlugin;
using Icons::Interface::IPlayCollectAnim;
using Icons::Interface::IPlayCollectAnimForeground;

// Wraps a routine so that a callback follows it: the outer routine yields the inner one and goes
// on to onEnd only when that has ended. Both parameters are values, because a coroutine keeps
// those in its own frame, while a reference could dangle once the caller has returned.
engine::Routine RunThen(engine::Routine routine, std::function<void()> onEnd) {
    co_yield std::move(routine);
    if (onEnd) onEnd();
}

}  // namespace

// Collecting entries has an effect: an icon with nothing to fly gets its OnEndCollectAnim here. A
// caller that only wants to know whether there are entries causes that too.
std::vector<ActivityEntranceView::CollectAnimStruct> ActivityEntranceView::IconCollectEntries() {
    std::vector<CollectAnimStruct> entries;
    // The loop walks a copy, so a call on a view that changes iconViews cannot invalidate it.
    for (const auto& view : std::vector(iconViews)) {
        // A hidden icon (one without a slot waits in the parking) has no items to fly: their
        // steps would never start, and the sequence would wait for them for ever.
        if (!view || !view->GetGameObject()->ActiveInHierarchy()) continue;
        auto* anim = dynamic_cast<IPlayCollectAnim*>(view.Get());
        if (!anim || anim->IsNewCollectAnim()) continue;
        const std::int32_t count = anim->GetCollectNum();
        auto* group = count >= 1 ? anim->GetPlayAsg(count) : nullptr;
        if (!group) {
            anim->OnEndCollectAnim();
            continue;
        }
        entries.push_back({anim->GetPlayOrder(), group, nullptr, std::to_string(view->activityType)});
    }
    return entries;
}

std::vector<ActivityEntranceView::CollectAnimStruct> ActivityEntranceView::PluginCollectEntries() const {
    std::vector<CollectAnimStruct> entries;
    for (auto* plugin :
         Assets::Bootstrap::GetComponentsInChildren<IArtTileHomeActivityCollectPlugin>(false)) {
        if (plugin->GetCollectNumber() <= 0) continue;
        entries.push_back(
            {ActivityViewFlowHelper::GetIconCollectAnimPlayOrder(
                 static_cast<ActivityEntranceLocation>(plugin->Location()), plugin->LocationIndex()),
             nullptr, plugin, std::to_string(plugin->ActivityId())});
    }
    return entries;
}

// Builds both lists just to see whether either has an entry, so icons without a group are closed
// by this question as well.
bool ActivityEntranceView::CanPlayAllCollectAnimAsg() {
    const bool icons = !IconCollectEntries().empty();
    const bool plugins = !PluginCollectEntries().empty();
    return icons || plugins;
}

// Starts every entry at once, each with a longer delay, and returns without waiting. finishCb runs
// when the last one has ended, or immediately if there are none.
void ActivityEntranceView::PlayAllCollectAnimAsg(std::function<void()> finishCb) {
    auto entries = IconCollectEntries();
    for (auto& entry : PluginCollectEntries()) entries.push_back(std::move(entry));
    if (entries.empty()) {
        if (finishCb) finishCb();
        return;
    }
    // The sort is stable and the plug-ins were appended last, so at equal order an icon goes
    // before a plug-in.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const CollectAnimStruct& a, const CollectAnimStruct& b) { return a.Order < b.Order; });
    auto remaining = std::make_shared<std::size_t>(entries.size());
    auto finish = std::make_shared<std::function<void()>>(std::move(finishCb));
    // The counter is shared because these callbacks outlive the call. With three entries it goes
    // 3, 2, 1, 0, and the finish runs at 0; a further call returns early, so the unsigned count
    // cannot wrap.
    auto ended = [remaining, finish] {
        if (*remaining == 0) return;
        if (--*remaining == 0 && *finish) (*finish)();
    };
    float delay = 0;
    for (const auto& entry : entries) {
        float interval = GroupInterval;
        if (entry.Group) {
            entry.Group->delay = delay;
            // Set before the routine starts, so that even a group that ends at once is counted.
            entry.Group->OnEnd = ended;
            RuvelCoroutine::StartCoroutine(entry.Group->Play());
        } else if (entry.Plugin) {
            RuvelCoroutine::StartCoroutine(RunThen(entry.Plugin->Play(delay, nullptr), ended));
            interval = entry.Plugin->Interval();
        } else {
            // An entry with nothing to play must still be counted down, or the finish would never
            // run.
            ended();
        }
        // An entry's interval delays the next one, not itself: a group, a plug-in with interval
        // 0.5 and another group start at 0, GroupInterval and GroupInterval + 0.5.
        delay += interval;
    }
}

void ActivityEntranceView::PlayAllCollectAnimAsgByBackHome() {
    for (const auto& view : std::vector(iconViews)) {
        if (!view || !view->GetGameObject()->ActiveSelf()) continue;
        auto* anim = dynamic_cast<IPlayCollectAnimForeground*>(view.Get());
        if (!anim) continue;
        // The count is read and the animation started before OnEndCollectAnim, which is called for
        // a zero count too.
        if (anim->GetCollectNum() > 0) anim->PlayAnimationFromBackToForeground();
        anim->OnEndCollectAnim();
    }
}

void ActivityEntranceView::OnFlowFinish() {
    for (const auto& view : std::vector(iconViews))
        if (auto* anim = dynamic_cast<IPlayCollectAnim*>(view.Get()); anim && anim->GetCollectNum() > 0)
            anim->OnEndCollectAnim();
}

// Unlike OnFlowFinish, this ends the collect animation of icons whose count is zero as well.
void ActivityEntranceView::OnFlowSkip() {
    for (const auto& view : std::vector(iconViews))
        if (auto* anim = dynamic_cast<IPlayCollectAnim*>(view.Get())) {
            anim->GetCollectNum();
            anim->OnEndCollectAnim();
        }
}

}  // namespace Corvane::Activity::Entrance::Ui
