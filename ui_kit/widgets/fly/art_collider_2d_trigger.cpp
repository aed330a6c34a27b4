/*
 * Detects overlaps between enabled triggers by comparing their world rectangles, using one list
 * shared by all instances. Each frame a trigger first forgets those that left it, then records
 * newcomers in inside_ and hands them to OnTriggerEnter2D. A matching key starts Hit, which waits
 * and then applies the reaction to the entering object. Each trigger checks for itself, so two
 * with the same key can each react to the other.
 */
#include "ui_kit/widgets/fly/art_collider_2d_trigger.h"

#include <algorithm>

#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/waits.h"

namespace ArtCore {

namespace {

// Holds the triggers between their OnEnable and OnDisable; the Refs do not rely on a trigger
// outliving its entry.
std::vector<engine::Ref<ArtCollider2DTrigger>>& LiveTriggers() {
    static std::vector<engine::Ref<ArtCollider2DTrigger>> live;
    return live;
}

}  // namespace

void ArtCollider2DTrigger::OnEnable() {
    ArtView::OnEnable();
    LiveTriggers().emplace_back(this);
}

void ArtCollider2DTrigger::OnDisable() {
    auto& live = LiveTriggers();
    std::erase_if(live, [this](const auto& ref) { return !ref || ref.Get() == this; });
    // Whatever still overlaps after the next enabling counts as entering again.
    inside_.clear();
    ArtView::OnDisable();
}

bool ArtCollider2DTrigger::Overlaps(const ArtCollider2DTrigger& other) const {
    // An object whose transform is not a RectTransform has no rectangle here and overlaps nothing.
    auto* mine = dynamic_cast<engine::ui::RectTransform*>(GetTransform());
    auto* theirs = dynamic_cast<engine::ui::RectTransform*>(other.GetTransform());
    return mine && theirs && mine->WorldRect().Overlaps(theirs->WorldRect());
}

void ArtCollider2DTrigger::Update() {
    // Must run before the search below: a trigger that left or was disabled is dropped, so that it
    // can enter again later.
    std::erase_if(inside_,
                  [this](const auto& ref) { return !ref || !ref->IsActiveAndEnabled() || !Overlaps(*ref); });
    // Loops over a copy, because a trigger enabled or disabled during the loop changes the shared
    // list and would break the iteration. The copy can hold stale entries, hence the checks on
    // each one.
    for (auto live = LiveTriggers(); auto& ref : live) {
        auto* other = ref.Get();
        if (!other || other == this || !other->IsActiveAndEnabled() || !IsActiveAndEnabled()) continue;
        if (std::find(inside_.begin(), inside_.end(), ref) != inside_.end() || !Overlaps(*other)) continue;
        // Recorded before the key is compared, so a trigger with another key is remembered too,
        // and changing its key while it is inside causes no new entry.
        inside_.push_back(ref);
        OnTriggerEnter2D(other);
    }
}

void ArtCollider2DTrigger::OnTriggerEnter2D(ArtCollider2DTrigger* other) {
    if (!other || other->key != key) return;
    // The delay is fixed at entry, while enterEvent and the custom event are read after the wait,
    // so a change made in between takes effect.
    StartRoutine(Hit(engine::Ref<ArtCollider2DTrigger>(this), engine::Ref<ArtCollider2DTrigger>(other),
                     engine::Ref<engine::GameObject>(other->GetGameObject()), delay,
                     GetGameObject()->Name()));
}

void ArtCollider2DTrigger::Report(const std::string& message, const std::string& module) {
    Basic::Log::LogManager::LogFatal(message, nullptr, module, "P2");
}

engine::Routine ArtCollider2DTrigger::Hit(engine::Ref<ArtCollider2DTrigger> self,
                                          engine::Ref<ArtCollider2DTrigger> collider,
                                          engine::Ref<engine::GameObject> colGameObject, float delay,
                                          std::string selfName) {
    co_yield engine::WaitSeconds(delay);
    auto* trigger = self.Get();
    const std::string module = "Self Name: " + selfName;
    // The component and its object are held separately, so the report can tell which of them went
    // away during the delay.
    if (!collider) {
        Report("ArtCollider2DTrigger Collider2D Is Null.", trigger ? module : "Collider2D And Self Is Null");
        co_return;
    }
    auto* entering = colGameObject.Get();
    if (!entering) {
        Report("ArtCollider2DTrigger colGameObject Is Null.",
               trigger ? module : "colGameObject And Self Is Null");
        co_return;
    }
    // If this trigger itself is gone, the case falls to None and the entering object is left as it
    // is.
    switch (trigger ? trigger->enterEvent : TriggerEvent::None) {
        case TriggerEvent::None:
            break;
        case TriggerEvent::Disable:
            entering->SetActive(false);
            break;
        case TriggerEvent::Destroy:
            engine::Object::Destroy(entering);
            break;
        case TriggerEvent::Custom:
            if (trigger->customEnterCustomEvent)
                trigger->customEnterCustomEvent(entering);
            else
                Report("ArtCollider2DTrigger customEnterCustomEvent Is Null.", module);
            break;
    }
}

}  // namespace ArtCore
