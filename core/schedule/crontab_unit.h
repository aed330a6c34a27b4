#pragma once
// The six units of a schedule's fields (second, minute, hour, day, month, week day) and the
// three tests a field asks of its unit.
#include <optional>
#include <string_view>

#include "core/timer/local_date_time.h"

class CrontabUnit {
public:
    virtual ~CrontabUnit() = default;

    // The unit's value of t: second 0-59, minute 0-59, hour 0-23, day 1-31, month 1-12,
    // week day 0-6 with Sunday 0.
    virtual int ValueOf(core::LocalDateTime t) const = 0;
    // Names the unit in parse errors.
    virtual std::string_view Name() const = 0;

    // The unit value of t is `value`; `previous` is the last time the field was asked.
    virtual bool Equal(int value, core::LocalDateTime t, std::optional<core::LocalDateTime> previous) const;
    // start <= unit value of t <= end, without wrapping round.
    bool In(int start, int end, core::LocalDateTime t) const;
    // At least `step` whole units have passed from `previous` to t.
    virtual bool InStep(int step, core::LocalDateTime t, core::LocalDateTime previous) const = 0;
};

class CrontabSecondUnit final : public CrontabUnit {
public:
    int ValueOf(core::LocalDateTime t) const override;
    std::string_view Name() const override { return "second"; }
    // Also true when at least `value` whole seconds passed since `previous`, so a check that
    // came late (a long frame, a run that outlasted the second) still fires. The value 0 is
    // second 0 only: a gap of zero seconds would match every check.
    bool Equal(int value, core::LocalDateTime t, std::optional<core::LocalDateTime> previous) const override;
    bool InStep(int step, core::LocalDateTime t, core::LocalDateTime previous) const override;
};

class CrontabMinuteUnit final : public CrontabUnit {
public:
    int ValueOf(core::LocalDateTime t) const override;
    std::string_view Name() const override { return "minute"; }
    bool InStep(int step, core::LocalDateTime t, core::LocalDateTime previous) const override;
};

class CrontabHourUnit final : public CrontabUnit {
public:
    int ValueOf(core::LocalDateTime t) const override;
    std::string_view Name() const override { return "hour"; }
    bool InStep(int step, core::LocalDateTime t, core::LocalDateTime previous) const override;
};

class CrontabDayUnit final : public CrontabUnit {
public:
    int ValueOf(core::LocalDateTime t) const override;
    std::string_view Name() const override { return "day"; }
    bool InStep(int step, core::LocalDateTime t, core::LocalDateTime previous) const override;
};

class CrontabMonthUnit final : public CrontabUnit {
public:
    int ValueOf(core::LocalDateTime t) const override;
    std::string_view Name() const override { return "month"; }
    // Calendar months: from 31 January to 1 February is one.
    bool InStep(int step, core::LocalDateTime t, core::LocalDateTime previous) const override;
};

class CrontabWeekUnit final : public CrontabUnit {
public:
    int ValueOf(core::LocalDateTime t) const override;
    std::string_view Name() const override { return "week day"; }
    // Whole weeks of seven days.
    bool InStep(int step, core::LocalDateTime t, core::LocalDateTime previous) const override;
};
