#pragma once
// The steps the named actions share: checked asset changes, reports that never fail an action,
// per-level counters and the time. Only the action files include this.
#include <google/protobuf/map.h>
#include <google/protobuf/message.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/logic/object.h"
#include "state/rules/game_actions.h"
#include "state/rules/reward2.h"
#include "state/store/asset2.h"
#include "state/store/asset_enum.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::ServerData::Actions::Steps {

// The live game root; std::logic_error before the store started.
Attributes::RootAttr& Root();
// Seconds since 1970 (UTC).
std::int64_t Now();

// Refuses (ActionRefusedException) a change of a counted asset that would take it below zero
// or past the int32 range; lives are checked against zero only (the facade caps them).
void CheckCountChange(AssetEnum assetEnum, std::int64_t change);
// Refuses a change of a timed asset by `minutes` that would leave less than no time.
void CheckTimeChange(AssetEnum assetEnum, std::int64_t minutes);

// UserAsset changes, checked first.
void ChangeAssetByCount(AssetEnum assetEnum, std::int64_t change, std::string_view reason);
void AddAsset(const Model::Asset2& asset, std::string_view reason);
void UseAsset(const Model::Asset2& asset, std::string_view reason);
// Takes `amount` (at least 0) away; refused when fewer are owned.
void Spend(AssetEnum assetEnum, std::int64_t amount, std::string_view reason);
// Sets the lives to `count` (at least 0).
void SetLives(std::int64_t count, std::string_view reason);

// Reports made while an action runs wait for its end: sent when it returns, dropped when it
// throws, so that analytics never hear of a change that was set back. Scopes nest.
class ReportScope {
public:
    ReportScope();
    ~ReportScope();
    ReportScope(const ReportScope&) = delete;
    ReportScope& operator=(const ReportScope&) = delete;
    // Sends what this scope holds.
    void Commit();

private:
    std::size_t depth_;
    bool closed_ = false;
};

// Registers a member action that runs inside a report scope.
template <class... P>
void RegisterAction(ActionCollection& table, std::string name, void (ActionCollection::*method)(P...),
                    Logic::List defaults = {}) {
    table.Register(std::move(name), std::function<void(P...)>([&table, method](P... args) {
                       ReportScope reports;
                       (table.*method)(std::forward<P>(args)...);
                       reports.Commit();
                   }),
                   std::move(defaults));
}

// Gains and spends for analytics, held by the running action's report scope (sent at once
// outside one). A failing reporter is logged and never fails an action.
void ReportGet(AssetEnum assetEnum, std::int64_t num, std::string_view source);
void ReportUse(AssetEnum assetEnum, std::int64_t num, std::string_view source);
// An AB-test app action, on the same terms.
void LogABAppAction(std::string_view name, std::int32_t value);

// Grants the content of a reward (the head of a box is not granted): ByCount items are added,
// ByTime items extend their end; any other kind throws. A reward with a negative amount is
// refused whole (ActionRefusedException) before anything is granted.
void AddReward(const Model::Reward2& reward, std::string_view reason);
void ReportAddReward(const Model::Reward2& reward, std::string_view source);

// A tracked leaf write of an int32 leaf; ActionRefusedException outside the int32 range.
void SetIntLeaf(google::protobuf::Message& node, std::string_view attr, std::int64_t value);
// map[key] += by (absent: by), tracked; refused past the int32 range.
void AddToEntry(google::protobuf::Message& node, std::string_view attr,
                google::protobuf::Map<std::int32_t, std::int32_t>& map, std::int32_t key, std::int64_t by);

// Server game values of the lives.
std::int32_t MaxLife();
std::int64_t RecoverSeconds();

}  // namespace Corvane::ServerData::Actions::Steps
