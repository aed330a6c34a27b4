/*
 * Plays a list of steps in turn or staggered and counts endings until the list is done. Play hands
 * over to GroupPlay, which sends entries through TryPlayByIndex; endings come back through
 * OnChildCompleted, which in Serial also schedules the next entry. _currentIndex counts those
 * endings, and in Serial it also picks the entry that Continue and Skip act on. The routines hold
 * a Ref and test it again after each wait, because the group may be destroyed meanwhile.
 */
#include "ui_kit/animation/animation_script_group.h"

#include "core/platform/coroutine_util.h"

namespace Corvane::AnimationScript::Base {

using QxFramework::CoroutineUtil;

engine::Routine AnimationScriptGroup::Play() {
    return GroupPlay(this);
}

engine::Routine AnimationScriptGroup::GroupPlay(engine::Ref<AnimationScriptGroup> self) {
    if (!self) co_return;
    self->_currentIndex = 0;
    self->BeginPlay();
    // Taken after BeginPlay, so it identifies this play: if another play starts during a wait, the
    // numbers differ and this routine stops.
    const auto play = self->PlayNumber();
    // Called through a copy, since the callback may destroy the group and its OnStart with it.
    if (auto start = self->OnStart) start();
    if (!self) co_return;
    auto wait1 = WaitGameSeconds(self->delay);
    co_yield std::move(wait1);
    if (!self || self->PlayNumber() != play || !self->IsPlaying()) co_return;
    if (self->asList.empty()) {
        self->OnCompleted();
        co_return;
    }
    if (self->playType == AsgPlayType::Serial) {
        self->TryPlayByIndex(0);
        co_return;
    }
    // With a nextDelay of 0.1, entries 0, 1 and 2 start 0, 0.1 and 0.2 s after the start delay,
    // whether or not earlier ones have ended.
    for (int i = 0;; ++i) {
        if (!self || self->PlayNumber() != play || !self->IsPlaying() || i >= self->GetMaxIndex()) co_return;
        self->TryPlayByIndex(i);
        // The last ending can complete the group inside the call, and a group that removes itself
        // may then be gone.
        if (!self) co_return;
        auto wait2 = WaitGameSeconds(self->nextDelay);
        co_yield std::move(wait2);
    }
}

void AnimationScriptGroup::TryPlayByIndex(int i) {
    if (i < 0 || i >= GetMaxIndex()) return;
    auto* step = asList[static_cast<std::size_t>(i)].Get();
    // Gone, or taken by another group: counted as done, so the group never waits on it.
    if (!step || step->DestroyPending() || !step->SetAsgFather(i, this)) {
        // In Serial this still schedules the next entry after nextDelay, so a missing entry adds
        // one more gap.
        OnChildCompleted(i);
        return;
    }
    CoroutineUtil::StartCoroutine(step->Play());
}

void AnimationScriptGroup::OnChildCompleted(int index, AnimationScriptBase* /*child*/) {
    // Of three entries, the third ending brings the count to 3 and completes the group. Parallel
    // entries may end in any order.
    ++_currentIndex;
    if (_currentIndex >= GetMaxIndex()) {
        OnCompleted();
        return;
    }
    if (playType == AsgPlayType::Serial)
        CoroutineUtil::StartCoroutine(PlayBySerialOneChileCompleted(this, index));
}

engine::Routine AnimationScriptGroup::PlayBySerialOneChileCompleted(engine::Ref<AnimationScriptGroup> self,
                                                                    int index) {
    if (!self) co_return;
    const auto play = self->PlayNumber();
    auto wait3 = WaitGameSeconds(self->nextDelay);
    co_yield std::move(wait3);
    // A kill during the gap sets IsKill, which keeps the next entry from starting.
    if (!self || self->PlayNumber() != play || self->IsKill) co_return;
    self->TryPlayByIndex(index + 1);
}

AnimationScriptBase* AnimationScriptGroup::GetCurrentChildBySerial() const {
    if (_currentIndex < 0 || _currentIndex >= GetMaxIndex()) return nullptr;
    return asList[static_cast<std::size_t>(_currentIndex)].Get();
}

void AnimationScriptGroup::Kill() {
    for (const auto& entry : asList)
        if (auto* step = entry.Get()) step->Kill();
    IsKill = true;
    OnCompleted();
}

namespace {
IAnimationScriptWait* AsWait(AnimationScriptBase* step) {
    return dynamic_cast<IAnimationScriptWait*>(step);
}
IAnimationScriptSkip* AsSkip(AnimationScriptBase* step) {
    return dynamic_cast<IAnimationScriptSkip*>(step);
}
}  // namespace

bool AnimationScriptGroup::CanWait() {
    for (const auto& entry : asList)
        if (auto* wait = AsWait(entry.Get()); wait && wait->CanWait()) return true;
    return false;
}

void AnimationScriptGroup::Continue() {
    auto go = [](AnimationScriptBase* step) {
        if (auto* wait = AsWait(step); wait && wait->CanWait()) wait->Continue();
    };
    if (playType == AsgPlayType::Serial) {
        go(GetCurrentChildBySerial());
        return;
    }
    for (std::size_t i = 0; i < asList.size(); ++i) go(asList[i].Get());
}

bool AnimationScriptGroup::CanSkip(AnimationScriptBase* iAss) {
    auto* skip = AsSkip(iAss);
    return skip && skip->CanSkip();
}

// Parallel needs every entry to agree, so one missing or unskippable entry gives false, while an
// empty list gives true. Serial gives false when there is no current entry.
bool AnimationScriptGroup::CanSkip() {
    if (playType == AsgPlayType::Serial) return CanSkip(GetCurrentChildBySerial());
    for (const auto& entry : asList)
        if (!CanSkip(entry.Get())) return false;
    return true;
}

void AnimationScriptGroup::Skip() {
    if (!CanSkip()) return;
    if (playType == AsgPlayType::Serial) {
        if (auto* skip = AsSkip(GetCurrentChildBySerial())) skip->Skip();
        return;
    }
    for (std::size_t i = 0; i < asList.size(); ++i)
        if (auto* skip = AsSkip(asList[i].Get())) skip->Skip();
}

engine::Routine AnimationScriptGroup::Skip(float nextSkipDelay) {
    return SkipRoutine(this, nextSkipDelay);
}

engine::Routine AnimationScriptGroup::SkipRoutine(engine::Ref<AnimationScriptGroup> self,
                                                  float nextSkipDelay) {
    if (!self || !self->CanSkip()) co_return;
    if (self->playType == AsgPlayType::Serial) {
        auto wait4 = WaitGameSeconds(nextSkipDelay);
        co_yield std::move(wait4);
        if (!self) co_return;
        if (auto* skip = AsSkip(self->GetCurrentChildBySerial())) skip->Skip();
        co_return;
    }
    // A nextSkipDelay of 0.2 skips entries 0, 1 and 2 after 0.2, 0.4 and 0.6 s.
    for (int i = 0;; ++i) {
        if (!self || i >= self->GetMaxIndex()) co_return;
        auto wait5 = WaitGameSeconds(nextSkipDelay);
        co_yield std::move(wait5);
        if (!self || i >= self->GetMaxIndex()) co_return;
        if (auto* skip = AsSkip(self->asList[static_cast<std::size_t>(i)].Get())) skip->Skip();
    }
}

}  // namespace Corvane::AnimationScript::Base
