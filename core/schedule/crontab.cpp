/*
 * Turns a schedule text into one matcher per field and asks them in order about a local time. A
 * field's position picks its unit, so the order of the units is part of the text format.
 */
#include "core/schedule/crontab.h"

#include <string>

const std::array<const CrontabUnit*, 6>& Crontab::Units() {
    static const CrontabSecondUnit second;
    static const CrontabMinuteUnit minute;
    static const CrontabHourUnit hour;
    static const CrontabDayUnit day;
    static const CrontabMonthUnit month;
    static const CrontabWeekUnit week;
    // Items keep a pointer to their unit, so the units must outlive them.
    static const std::array<const CrontabUnit*, 6> units{&second, &minute, &hour, &day, &month, &week};
    return units;
}

Crontab::Crontab(std::string_view text) {
    // Split at every single space, keeping empty pieces; pieces past the sixth are ignored.
    const auto& units = Units();
    std::size_t from = 0;
    for (std::size_t field = 0; field < units.size(); ++field) {
        std::size_t space = text.find(' ', from);
        // For "0 30" this makes a seconds item from "0" and a minutes item from "30", then the
        // loop stops.
        _items.push_back(CrontabItem::ParseItem(
            text.substr(from, space == std::string_view::npos ? space : space - from), *units[field]));
        if (space == std::string_view::npos) break;
        from = space + 1;
    }
}

bool Crontab::Match(core::LocalDateTime t) {
    for (auto& item : _items)
        if (!item->Match(t)) return false;
    return true;
}

void Crontab::Reset() {
    for (auto& item : _items) item->Reset();
}
