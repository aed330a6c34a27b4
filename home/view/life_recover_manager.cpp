/*
 * Runs two countdowns kept in step with the player state: one to the next recovered life, one to
 * the end of unlimited lives. In both, a sync runs a state action, takes the seconds left from the
 * state and starts a routine that subtracts one per wait, raises OnRefresh and syncs again once it
 * reaches zero. Returning to the foreground also syncs, and for recovery so does a change of the
 * life count. The seconds held here are a local copy that runs down between syncs.
 */
#include "home/view/life_recover_manager.h"

#include <algorithm>
#include <utility>

#include "core/platform/date_time_utils.h"
#include "core/platform/qx_lifecycle_manager.h"
#include "engine/waits.h"
#include "launch/language/language_manager.h"
#include "level/session/level_manager.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"
#include "state/store/life_values.h"

namespace Corvane::Home::View {

namespace {

using Infrastructure::Durnel::Attr::AttrValue;
using ServerData::Attributes::LifeState;

constexpr const char* CurrentLifePath = "life.current_life";
constexpr std::int32_t LevelStatePlaying = 1;

const ServerData::Attributes::RootAttr* Root() {
    return ServerData::Durnel::RootAttr();
}

void Raise(const RefreshList& list) {
    // A listener may remove itself while it runs.
    const RefreshList copy = list;
    // Empty delegates are skipped. A listener added during the round is first called in the next
    // one, because the loop walks the copy.
    for (const auto& listener : copy)
        if (listener) listener();
}

}  // namespace

void RemoveRefresh(RefreshList& list, const core::Delegate<void()>& listener) {
    // Only one entry goes per call, so each push_back needs its own removal; an unknown listener
    // leaves the list as it was.
    auto found = std::find(list.begin(), list.end(), listener);
    if (found != list.end()) list.erase(found);
}

// ---- lives ----

void LifeRecoverMananger::OnCreate() {
    RemainSecondForCurrentTurn = ServerData::LifeValues::RecoverMinute() * KSecondInMinute;
}

void LifeRecoverMananger::Start() {
    // The sync comes first, so the level check below reads the state after "life_sync".
    SyncServer();
    const auto* root = Root();
    if (root && root->level().state() == LevelStatePlaying && root->life().current_life() > 0) {
        // The game was closed during a level: that level was lost.
        Infrastructure::Durnel::Durnel::DoAction("level_fail");
        Home::Level::LevelManager::Instance().OnDurnelLevelFailed();
    }
    // Checked again although SyncServer did the same: "level_fail" may have changed the life
    // count, and the observer that would notice is added only below. StartRecover replaces a
    // running countdown, so calling it twice is harmless.
    if (!IsLifeFull()) StartRecover();
    Infrastructure::Durnel::Durnel::AddObserver(CurrentLifePath, {this, &LifeRecoverMananger::OnLifeChanged});
    observing_ = true;
    QxFramework::QxLifecycleManager::Instance().AddApplicationToForegroundOnMainThreadAction(
        {this, &LifeRecoverMananger::OnForeground});
    RaiseRefresh();
}

void LifeRecoverMananger::OnClean() {
    // The observer exists only once Start has run.
    if (observing_)
        Infrastructure::Durnel::Durnel::RemoveObserver(CurrentLifePath,
                                                       {this, &LifeRecoverMananger::OnLifeChanged});
    observing_ = false;
    QxFramework::QxLifecycleManager::Instance().RemoveApplicationToForegroundOnMainThreadAction(
        {this, &LifeRecoverMananger::OnForeground});
}

void LifeRecoverMananger::OnLifeChanged(const std::string&, const std::string&, const AttrValue&,
                                        const AttrValue&) {
    SyncServer();
    RaiseRefresh();
}

// The countdown subtracts one per wait and reads no clock, so time spent in the background is
// taken in by this sync.
void LifeRecoverMananger::OnForeground(bool) {
    SyncServer();
    RaiseRefresh();
}

void LifeRecoverMananger::SyncServer() {
    if (!Root()) return;
    Infrastructure::Durnel::Durnel::DoAction("life_sync");
    const auto& life = Root()->life();
    RemainSecondForCurrentTurn = life.next_autorefill_waiting_second();
    // Widened to 64 bits before multiplying, to match the timestamp arithmetic below.
    const std::int64_t interval = std::int64_t{ServerData::LifeValues::RecoverMinute()} * KSecondInMinute;
    if (!IsLifeFull() && RemainSecondForCurrentTurn < 1 && interval > 0) {
        // The sync left no wait (the clock started this very second, or the saved state has
        // none): counting down from 0 would sync again at once, for ever.
        const std::int64_t elapsed =
            std::max<std::int64_t>(QxFramework::DateTimeUtils::Since1970(QxFramework::DateTime::Now()) -
                                       life.recover_start_timestamp(),
                                   0);
        // The rest of the current interval, at least 1. With 30 minutes the interval is 1800: 4000
        // elapsed seconds give 1800 - 400 = 1400, and exactly 1800 elapsed give a whole new 1800.
        RemainSecondForCurrentTurn =
            static_cast<std::int32_t>(std::max<std::int64_t>(interval - elapsed % interval, 1));
    }
    if (!IsLifeFull()) StartRecover();
}

void LifeRecoverMananger::StartRecover() {
    // Stopping the old routine first keeps a single countdown; two would take off two seconds per
    // second. On an inactive object none is started and the handle stays empty.
    StopRoutine(countdown_);
    countdown_ = {};
    if (!IsActiveAndEnabled()) return;
    countdown_ = StartRoutine(Countdown(this));
}

engine::Routine LifeRecoverMananger::Countdown(engine::Ref<LifeRecoverMananger> self) {
    self->RaiseRefresh();
    // Without an interval no life ever comes back, so there is nothing to count down to.
    if (!self || self->IsLifeFull() || ServerData::LifeValues::RecoverMinute() <= 0) co_return;
    while (self) {
        if (self->RemainSecondForCurrentTurn < 1) {
            // The sync grants the due life and starts the next countdown when more are missing.
            self->countdown_ = {};
            self->SyncServer();
            co_return;
        }
        co_yield engine::WaitSeconds(1.0);
        // The manager may have been destroyed during the wait, so the reference is tested before
        // each use after it.
        if (!self) co_return;
        self->RemainSecondForCurrentTurn -= 1;
        // Lives can fill up during the wait. Zero sends the next pass into the sync branch, which
        // ends this routine and starts no other while the lives are full.
        if (self->IsLifeFull()) self->RemainSecondForCurrentTurn = 0;
        self->RaiseRefresh();
    }
}

std::int32_t LifeRecoverMananger::GetRemainLifeCount() const {
    const auto* root = Root();
    // Without a loaded player state the count is 0.
    return root ? root->life().current_life() : 0;
}

bool LifeRecoverMananger::IsLifeFull() const {
    // A count above the maximum also counts as full, so 6 of 5 starts no countdown.
    return GetRemainLifeCount() >= MaxLife();
}

std::int32_t LifeRecoverMananger::MaxLife() {
    return ServerData::LifeValues::MaxLife();
}

std::string LifeRecoverMananger::GetLifeShowString() {
    auto* self = Instance();
    // Without a manager the full label is shown, as there is no time to print.
    if (!self || self->IsLifeFull())
        return Basic::Language::LanguageManager::Instance().GetTextWithId(FullLifeTextId, "");
    return QxFramework::DateTimeUtils::SecToTime(self->RemainSecondForCurrentTurn);
}

void LifeRecoverMananger::RaiseRefresh() {
    Raise(OnRefresh);
}

// ---- unlimited lives ----

void LifeLimitlessManager::Start() {
    SyncServer();
    QxFramework::QxLifecycleManager::Instance().AddApplicationToForegroundOnMainThreadAction(
        {this, &LifeLimitlessManager::OnForeground});
    listening_ = true;
}

void LifeLimitlessManager::OnClean() {
    // Without a finished Start there is no foreground listener to take off.
    if (!listening_) return;
    listening_ = false;
    QxFramework::QxLifecycleManager::Instance().RemoveApplicationToForegroundOnMainThreadAction(
        {this, &LifeLimitlessManager::OnForeground});
}

void LifeLimitlessManager::OnForeground(bool) {
    SyncServer();
}

bool LifeLimitlessManager::IsUnlimited() {
    const auto* root = Root();
    return root && root->life().state() == static_cast<std::int32_t>(LifeState::Unlimited);
}

void LifeLimitlessManager::SyncServer() {
    if (!Root()) return;
    // The action runs before the state is read, so the branch below sees its result.
    Infrastructure::Durnel::Durnel::DoAction("super_life_end");
    if (IsUnlimited()) {
        // Seconds from now to the stored end, never negative: an end at 1000 gives 60 at time 940
        // and 0 at time 1010.
        const std::int64_t left = std::int64_t{Root()->life().unlimited_end_timestamp()} -
                                  QxFramework::DateTimeUtils::Since1970(QxFramework::DateTime::Now());
        _remainSecondForCurrentTurn = static_cast<std::int32_t>(std::max<std::int64_t>(left, 0));
        StartRecover();
    }
    RaiseRefresh();
}

void LifeLimitlessManager::StartRecover() {
    StopRoutine(countdown_);
    countdown_ = {};
    if (!IsActiveAndEnabled()) return;
    countdown_ = StartRoutine(Countdown(this));
}

engine::Routine LifeLimitlessManager::Countdown(engine::Ref<LifeLimitlessManager> self) {
    self->RaiseRefresh();
    if (!IsUnlimited()) co_return;
    while (self) {
        if (self->_remainSecondForCurrentTurn < 1) {
            // Emptied before the sync for the same reason as in the recovery countdown:
            // StartRecover must not stop the routine that is calling it.
            self->countdown_ = {};
            self->SyncServer();
            co_return;
        }
        co_yield engine::WaitSeconds(1.0);
        if (!self) co_return;
        self->_remainSecondForCurrentTurn -= 1;
        self->RaiseRefresh();
    }
}

std::string LifeLimitlessManager::GetLimitedLifeShowString() {
    auto* self = Instance();
    return QxFramework::DateTimeUtils::SecToTime(self ? self->_remainSecondForCurrentTurn : 0);
}

void LifeLimitlessManager::RaiseRefresh() {
    Raise(OnRefresh);
}

void StartLifeManagers() {
    LifeRecoverMananger::Instance();
    LifeLimitlessManager::Instance();
}

}  // namespace Corvane::Home::View
