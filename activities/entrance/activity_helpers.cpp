/*
 * Most of this is stateless: only the story-rule callback outlives a call, stored by
 * SetStoryReplaceTiles and called by GetReplaceTiles, which Install hands to the level infos. Page
 * reports enter through typed overloads that turn state and click flag into numbers, then go
 * through the integer overloads to the act service, or are dropped when there is none. Row lookups
 * fetch the server row on each call and treat a missing one as an ordinary answer.
 */
#include "activities/entrance/activity_helpers.h"

#include <algorithm>
#include <utility>

#include "activities/core/activity_calendar.h"
#include "level/progress/level_info.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "remote_config/server_logs/server_log.h"
#include "state/config/server_config.h"
#include "state/rules/request.h"

namespace Corvane::Activity {

namespace {

namespace Rel = ServerData::Requests::ActivityRelated;
using ServerData::Requests::Request;

// A local static is built on first use, so rules can be stored at any point of start-up. It holds
// an empty function until then.
ActivityReplaceTilesHelper::StoryRules& StoryRulesSlot() {
    static ActivityReplaceTilesHelper::StoryRules rules;
    return rules;
}

std::shared_ptr<const Config::ConfigServerActivityRawMeta> ServerRow(std::int32_t activityId) {
    return Config::ServerConfig::GetRawMeta<Config::ConfigServerActivityRawMeta>(activityId);
}

// The length of the UTF-8 sequence that starts with `lead`; 1 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
    // Tested from the highest bound down, since a lead of 0xF0 would pass the lower tests too. A
    // stray continuation byte falls through to 1, so the walk still advances.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The UTF-16 units of each character of the text, with its byte length.
std::vector<std::pair<std::size_t, int>> Characters(const std::string& text) {
    std::vector<std::pair<std::size_t, int>> characters;
    for (std::size_t at = 0; at < text.size();) {
        // Clamped to the bytes left, so a sequence cut off at the end can't carry `at` past the
        // text.
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        // A four-byte sequence needs a surrogate pair, hence two units.
        characters.emplace_back(length, length == 4 ? 2 : 1);
        at += length;
    }
    return characters;
}

}  // namespace

// Either lookup may give null; the rule then answers false, no tiles or strategy 0.
ActivityReplaceTiles::ActivityReplaceTiles(Rel::ActivityType type)
    : _systemReplaceTile(Request::GetSystem<Rel::System::Interface::ISystem>(type)),
      _info(Request::GetInfo<Rel::System::Interface::IInfo>(type)) {}

bool ActivityReplaceTiles::CanReplaceTiles() const {
    return _systemReplaceTile && _systemReplaceTile->CanReplaceTiles();
}

std::vector<std::int32_t> ActivityReplaceTiles::GetReplaceTileIds() const {
    auto meta = _info ? _info->GetMeta() : nullptr;
    return meta ? meta->CollectTileIds : std::vector<std::int32_t>{};
}

std::int32_t ActivityReplaceTiles::GetReplaceTileStrategy() const {
    auto meta = _info ? _info->GetMeta() : nullptr;
    return meta ? meta->TileReplaceStrategy : 0;
}

// Server events are filtered by CanReplaceTiles alone. A story rule isn't asked that here: it must
// be non-null, have a strategy of at least 1 and name at least one tile.
std::vector<std::shared_ptr<IReplaceTiles>> ActivityReplaceTilesHelper::GetReplaceTiles() {
    std::vector<std::shared_ptr<IReplaceTiles>> rules;
    for (auto type : Request::GetAllActivityTypes()) {
        if (type == Rel::ActivityType::SpaceRace || type == Rel::ActivityType::BumperDuel) continue;
        auto rule = std::make_shared<ActivityReplaceTiles>(type);
        if (rule->CanReplaceTiles()) rules.push_back(std::move(rule));
    }
    if (StoryRulesSlot())
        for (auto& rule : StoryRulesSlot()())
            if (rule && rule->GetReplaceTileStrategy() >= 1 && !rule->GetReplaceTileIds().empty())
                rules.push_back(std::move(rule));
    return rules;
}

void ActivityReplaceTilesHelper::SetStoryReplaceTiles(StoryRules rules) {
    StoryRulesSlot() = std::move(rules);
}

// The lambda gathers the rules whenever it is called, so story rules set after Install still
// count.
void ActivityReplaceTilesHelper::Install() {
    Home::Level::LevelInfo::SetReplaceTilesSource([] { return GetReplaceTiles(); });
}

// Any state but CanJoin and Active counts as a result page, even a number that names no state.
ActivityPageType PageShowReporter::PageTypeOf(std::int32_t state) {
    switch (static_cast<ServerState>(state)) {
        case ServerState::CanJoin:
            return ActivityPageType::JoinTask;
        case ServerState::Active:
            return ActivityPageType::InTask;
        default:
            return ActivityPageType::TaskResult;
    }
}

void PageShowReporter::ReportPageShow(bool isUserClick, std::int32_t id, ServerState state,
                                      std::int32_t loopId, const std::string& uiType) {
    ReportPageShow(id, static_cast<std::int32_t>(PageTypeOf(static_cast<std::int32_t>(state))),
                   static_cast<std::int32_t>(ShowReasonOf(isUserClick)), loopId, uiType);
}

// The click flag follows loopId here but comes first in ReportPageShow; bool and integer convert
// silently, so swapped arguments would compile. An Active event closed by the user gives page type
// 1 and reason 0.
void PageShowReporter::ReportPageClickClose(std::int32_t id, ServerState state, std::int32_t loopId,
                                            bool isUserClick, const std::string& uiType) {
    ReportPageClickClose(id, static_cast<std::int32_t>(PageTypeOf(static_cast<std::int32_t>(state))),
                         static_cast<std::int32_t>(ShowReasonOf(isUserClick)), loopId, uiType);
}

void PageShowReporter::ReportPageShow(std::int32_t activityId, std::int32_t pageType, std::int32_t showReason,
                                      std::int32_t loopId, const std::string& uiType) {
    if (auto* acts = Zur::IZurActService::GetInstance())
        acts->Act(Zur::ZurActActivityPageShow{activityId, pageType, showReason, loopId, uiType});
}

void PageShowReporter::ReportPageClickClose(std::int32_t activityId, std::int32_t pageType,
                                            std::int32_t showReason, std::int32_t loopId,
                                            const std::string& uiType) {
    if (auto* acts = Zur::IZurActService::GetInstance())
        acts->Act(Zur::ZurActActivityPageClickClose{activityId, pageType, showReason, loopId, uiType});
}

std::string ActivityDataHelper::GetActivityUiType(std::int32_t activityId) {
    auto row = ServerRow(activityId);
    if (!row) return {};
    return row->UiType.empty() ? "Default" : row->UiType;
}

bool ActivityDataHelper::GetActivityResLocation(std::int32_t activityId) {
    auto row = ServerRow(activityId);
    return row && row->ResLocation;
}

bool ActivityDataHelper::GetActivitySwitch(std::int32_t activityId) {
    auto row = ServerRow(activityId);
    return row && row->Switch;
}

// Exactly 10 units pass unchanged. Eleven plain letters give the first 7 and the dots; six
// letters, a two-unit emoji and four letters count 12, and as the emoji would reach 8, only the
// six letters stay.
std::string ActivityCommonHelper::GetNameLimit10(const std::string& name) {
    const auto characters = Characters(name);
    int units = 0;
    for (const auto& [bytes, width] : characters) units += width;
    if (units <= 10) return name;
    std::string cut;
    std::size_t at = 0;
    int kept = 0;
    for (const auto& [bytes, width] : characters) {
        if (kept + width > 7) break;
        cut.append(name, at, bytes);
        at += bytes;
        kept += width;
    }
    return cut + "...";
}

void ActivityLog::LogAbIapPopupClick(std::int32_t state) {
    Infrastructure::ServerLogs::ServerLog::LogABAppAction("iap_popup_click", state);
}

}  // namespace Corvane::Activity
