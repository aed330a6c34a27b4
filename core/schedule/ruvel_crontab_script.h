#pragma once
// The base of behaviours that run a routine whenever their six-field schedule matches the
// local time. Checked once a frame while active and enabled; one run at a time. A run that
// ends within the matching second lets the schedule fire again in the next frame of that
// second: only step fields, and runs longer than the matching period, hold it back.
//
//   class NightlyCleanup : public RuvelCrontabScript {
//   protected:
//       engine::Routine OnExec() override { co_yield CleanUp(); }
//   };
//   cleanup->crontab = "0 0 3 * * *";  // 03:00:00 every day
#include <functional>
#include <optional>
#include <string>

#include "core/schedule/crontab.h"
#include "core/timer/local_date_time.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"

class RuvelCrontabScript : public engine::Behaviour {
public:
    // The schedule text. Read at the first check only; a malformed one is reported through
    // LogManager::LogFatal and the behaviour never fires.
    std::string crontab;

    // The clock the schedule is checked against: the device's local time unless replaced.
    void SetClock(std::function<core::LocalDateTime()> clock) { clock_ = std::move(clock); }

protected:
    // The routine of one run. It runs on the routine host, so deactivating the behaviour does
    // not stop it; destroying the behaviour does.
    virtual engine::Routine OnExec() = 0;

    // Subclasses that override these call them.
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Routine Run(engine::Ref<RuvelCrontabScript> self);

    std::optional<Crontab> _crontab;
    bool parsed_ = false;
    bool _running = false;
    engine::RoutineHandle run_;
    std::function<core::LocalDateTime()> clock_ = core::LocalNow;
};
