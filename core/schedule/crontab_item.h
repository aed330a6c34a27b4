#pragma once
// The parsed form of one schedule field: any ("*"), a value, a range ("9-17"), a step
// ("*/5", "10-40/10") or a group of those ("0,6"). Value and step items remember the previous
// check, so a field can also match on elapsed time (see their Match).
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/schedule/crontab_unit.h"
#include "core/timer/local_date_time.h"

class CrontabItem {
public:
    virtual ~CrontabItem() = default;
    CrontabItem(const CrontabItem&) = delete;
    CrontabItem& operator=(const CrontabItem&) = delete;

    const CrontabUnit& Unit() const { return *unit_; }
    virtual bool Match(core::LocalDateTime t) = 0;
    virtual void Reset() {}

    // Parses one field: "*", a group ("a,b"), a step ("a/n"), a range ("a-b") or a value.
    // Parsing never fails: a missing or unreadable number reads as 0 (the empty field is the
    // value 0), and a third part of a step or range is ignored. Numbers are not checked
    // against the unit's bounds (a value outside them never equals it).
    static std::unique_ptr<CrontabItem> ParseItem(std::string_view text, const CrontabUnit& unit);

protected:
    explicit CrontabItem(const CrontabUnit& unit) : unit_(&unit) {}

private:
    static std::unique_ptr<CrontabItem> ParsePiece(std::string_view piece, const CrontabUnit& unit);
    const CrontabUnit* unit_;
};

class CrontabAnyItem final : public CrontabItem {
public:
    explicit CrontabAnyItem(const CrontabUnit& unit) : CrontabItem(unit) {}
    bool Match(core::LocalDateTime) override { return true; }
};

class CrontabValueItem final : public CrontabItem {
public:
    CrontabValueItem(const CrontabUnit& unit, int value) : CrontabItem(unit), _value(value) {}
    // The unit's Equal with the time of the previous check; every check is remembered, match
    // or not. Reset keeps it.
    bool Match(core::LocalDateTime t) override;

private:
    int _value;
    std::optional<core::LocalDateTime> _prev;
};

class CrontabRangeItem final : public CrontabItem {
public:
    CrontabRangeItem(const CrontabUnit& unit, int start, int end)
        : CrontabItem(unit), _start(start), _end(end) {}
    bool Match(core::LocalDateTime t) override { return Unit().In(_start, _end, t); }

private:
    int _start;
    int _end;
};

class CrontabStepItem final : public CrontabItem {
public:
    CrontabStepItem(const CrontabUnit& unit, std::unique_ptr<CrontabItem> item, int stepValue)
        : CrontabItem(unit), _crontabItem(std::move(item)), _stepValue(stepValue) {}
    // Until its first match the item before the slash decides; after that, `step` whole units
    // since the previous match.
    bool Match(core::LocalDateTime t) override;
    void Reset() override { _prev.reset(); }

private:
    std::unique_ptr<CrontabItem> _crontabItem;
    int _stepValue;
    std::optional<core::LocalDateTime> _prev;
};

class CrontabGroupItem final : public CrontabItem {
public:
    CrontabGroupItem(const CrontabUnit& unit, std::vector<std::unique_ptr<CrontabItem>> items)
        : CrontabItem(unit), _items(std::move(items)) {}
    // The pieces in order; the first match ends the test, so later pieces are not asked. Reset
    // is not passed on to the pieces.
    bool Match(core::LocalDateTime t) override;

private:
    std::vector<std::unique_ptr<CrontabItem>> _items;
};
