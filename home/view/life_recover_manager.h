#pragma once
// The two life managers: the recovery clock of the lives (one life per "life_recover_minute"
// minutes up to "life_max_count") and the countdown of unlimited lives. Both live for the whole
// process on objects that survive scene changes and drive the player-state actions "life_sync"
// and "super_life_end"; the heart of the top bar follows them through OnRefresh.
//
//   LifeRecoverMananger::Instance()->OnRefresh.push_back({this, &LifeView::RefreshUi});
//   std::string timer = LifeRecoverMananger::GetLifeShowString();   // "19:59", or text 102000
//
// Main thread only; each manager runs at most one countdown routine.
#include <cstdint>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "core/pattern/mono_singleton.h"
#include "engine/routine.h"
#include "state/store/attr_value.h"

namespace Corvane::Home::View {

using RefreshList = std::vector<core::Delegate<void()>>;

// Removes the first listener equal to `listener`.
void RemoveRefresh(RefreshList& list, const core::Delegate<void()>& listener);

class LifeRecoverMananger final : public QxLib::Basic::Pattern::MonoSingleton<LifeRecoverMananger> {
public:
    static constexpr std::int32_t KSecondInMinute = 60;
    // The label of full lives.
    static constexpr std::int32_t FullLifeTextId = 102000;

    RefreshList OnRefresh;
    std::int32_t RemainSecondForCurrentTurn = 0;

    // "life_sync", then the countdown from the seconds it left while lives are missing.
    void SyncServer();
    void StartRecover();
    std::int32_t GetRemainLifeCount() const;
    bool IsLifeFull() const;
    std::int32_t GetRemainSecondForCurrentTurn() const { return RemainSecondForCurrentTurn; }
    static std::int32_t MaxLife();
    // Text 102000 with full lives, else the time to the next life.
    static std::string GetLifeShowString();
    bool CountingDown() const { return countdown_.Running(); }

    void RaiseRefresh();

protected:
    void OnCreate() override;
    void Start() override;
    void OnClean() override;

private:
    static engine::Routine Countdown(engine::Ref<LifeRecoverMananger> self);
    void OnLifeChanged(const std::string&, const std::string&, const Infrastructure::Durnel::Attr::AttrValue&,
                       const Infrastructure::Durnel::Attr::AttrValue&);
    void OnForeground(bool);

    engine::RoutineHandle countdown_;
    bool observing_ = false;
};

class LifeLimitlessManager final : public QxLib::Basic::Pattern::MonoSingleton<LifeLimitlessManager> {
public:
    RefreshList OnRefresh;

    // "super_life_end", then the countdown while the lives are unlimited.
    void SyncServer();
    void StartRecover();
    std::int32_t GetRemainSecondForCurrentTurn() const { return _remainSecondForCurrentTurn; }
    static std::string GetLimitedLifeShowString();
    static bool IsUnlimited();
    bool CountingDown() const { return countdown_.Running(); }

    void RaiseRefresh();

protected:
    void Start() override;
    void OnClean() override;

private:
    static engine::Routine Countdown(engine::Ref<LifeLimitlessManager> self);
    void OnForeground(bool);

    std::int32_t _remainSecondForCurrentTurn = 0;
    engine::RoutineHandle countdown_;
    bool listening_ = false;
};

// Makes both managers; they start counting at their first frame. Called by the common-manager
// launch step, once the player state is loaded.
void StartLifeManagers();

}  // namespace Corvane::Home::View
