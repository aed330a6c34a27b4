#pragma once
// A six-field schedule: "second minute hour day month week-day", fields separated by single
// spaces, e.g. "0 30 9-17 * * 1-5" (09:30:00 to 17:30:00 on weekdays) or "*/10 * * * * *".
// A text with fewer fields leaves the missing ones matching every time. Matching keeps state
// (see CrontabValueItem and CrontabStepItem), so one Crontab serves one caller's checks.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "core/schedule/crontab_item.h"
#include "core/schedule/crontab_unit.h"
#include "core/timer/local_date_time.h"

class Crontab {
public:
    // The six units in field order: second, minute, hour, day, month, week day.
    static const std::array<const CrontabUnit*, 6>& Units();

    // The text is split at every single space, so a doubled, leading or trailing space makes an
    // empty field (the value 0). Fields past the sixth are ignored; missing ones match always.
    explicit Crontab(std::string_view text);

    // Every field matches t. The fields are asked in order and the first that fails ends the
    // test, so the later ones keep their state untouched.
    bool Match(core::LocalDateTime t);
    // Resets every field's item (see CrontabItem::Reset).
    void Reset();

private:
    std::vector<std::unique_ptr<CrontabItem>> _items;
};
