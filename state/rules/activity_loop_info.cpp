/*
 * Turns text of the form id|start_end into a number and two times, and writes the same form back.
 * The constructor splits at the bar first and then at the underscore, and throws
 * std::invalid_argument when a count or the id is wrong.
 */
#include "state/rules/activity_loop_info.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "state/rules/time_helper.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Data {

namespace {

std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    // Equality lets a separator at the very end finish the loop normally. Empty pieces are
    // dropped, so "|7||x|" yields 7 and x.
    while (from <= text.size()) {
        std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) at = text.size();
        if (at > from) pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    return pieces;
}

}  // namespace

LoopInfo::LoopInfo(std::string_view text) {
    const auto parts = SplitNonEmpty(text, '|');
    if (parts.size() != 2) throw std::invalid_argument("Param count not right 1");
    std::int32_t id = 0;
    const auto* end = parts[0].data() + parts[0].size();
    auto [ptr, ec] = std::from_chars(parts[0].data(), end, id);
    // The pointer test refuses trailing characters: "12a" parses as 12 but stops before the end.
    if (ec != std::errc() || ptr != end) throw std::invalid_argument("Param count not right 2");
    const auto times = SplitNonEmpty(parts[1], '_');
    if (times.size() != 2) throw std::invalid_argument("Param count not right 3");
    Id = id;
    StartTime = Helper::TimeHelper::DateTimeFromString(times[0]);
    EndTime = Helper::TimeHelper::DateTimeFromString(times[1]);
}

std::string LoopInfo::GetPersistentString() const {
    return std::to_string(Id) + "|" + Helper::TimeHelper::DateTimeToString(StartTime) + "_" +
           Helper::TimeHelper::DateTimeToString(EndTime);
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Data
