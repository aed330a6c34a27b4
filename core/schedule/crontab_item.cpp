/*
 * Parses one schedule field into a small tree of matchers and checks times against it. Commas are
 * split first, then the slash, then the hyphen, so a group can hold steps and a step can hold a
 * range. Value and step items update a remembered time while matching, so an answer can depend on
 * earlier checks.
 */
#include "core/schedule/crontab_item.h"

#include <charconv>
#include <string>
#include <system_error>

namespace {

// A schedule text never fails to parse: whatever is not a whole number reads as 0, as the
// schedules written into scenes and templates have always been read.
int ReadNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars accepts a minus sign but no plus, so one leading plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "5x" gives 0, as does a number too large for int.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The piece between the first separator and the next one (further ones are ignored).
std::string_view After(std::string_view text, std::size_t at, char separator) {
    std::string_view rest = text.substr(at + 1);
    return rest.substr(0, rest.find(separator));
}

}  // namespace

std::unique_ptr<CrontabItem> CrontabItem::ParseItem(std::string_view text, const CrontabUnit& unit) {
    if (text == "*") return std::make_unique<CrontabAnyItem>(unit);
    if (text.find(',') == std::string_view::npos) return ParsePiece(text, unit);
    std::vector<std::unique_ptr<CrontabItem>> items;
    for (std::size_t from = 0;;) {
        std::size_t comma = text.find(',', from);
        // For the last piece comma is npos; the length is then at least what remains, and substr
        // cuts it to the end.
        items.push_back(ParsePiece(text.substr(from, comma - from), unit));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    return std::make_unique<CrontabGroupItem>(unit, std::move(items));
}

std::unique_ptr<CrontabItem> CrontabItem::ParsePiece(std::string_view piece, const CrontabUnit& unit) {
    if (piece == "*") return std::make_unique<CrontabAnyItem>(unit);
    if (std::size_t slash = piece.find('/'); slash != std::string_view::npos) {
        // "10-40/10" gives the range 10 to 40 as base and 10 as step; "/5" gives the value 0 as
        // base.
        auto base = ParsePiece(piece.substr(0, slash), unit);
        return std::make_unique<CrontabStepItem>(unit, std::move(base), ReadNumber(After(piece, slash, '/')));
    }
    // A leading hyphen also counts as a separator, so "-5" is the range 0 to 5.
    if (std::size_t hyphen = piece.find('-'); hyphen != std::string_view::npos) {
        return std::make_unique<CrontabRangeItem>(unit, ReadNumber(piece.substr(0, hyphen)),
                                                  ReadNumber(After(piece, hyphen, '-')));
    }
    return std::make_unique<CrontabValueItem>(unit, ReadNumber(piece));
}

bool CrontabValueItem::Match(core::LocalDateTime t) {
    // Asked before _prev is replaced, as otherwise the elapsed time would be zero.
    bool matched = Unit().Equal(_value, t, _prev);
    _prev = t;
    return matched;
}

bool CrontabStepItem::Match(core::LocalDateTime t) {
    bool matched = _prev ? Unit().InStep(_stepValue, t, *_prev) : _crontabItem->Match(t);
    if (matched) _prev = t;
    return matched;
}

bool CrontabGroupItem::Match(core::LocalDateTime t) {
    for (auto& item : _items)
        if (item->Match(t)) return true;
    return false;
}
