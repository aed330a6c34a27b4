/*
 * Connects the piggy bank rules to stored data, game events and the strategy data. The components
 * follow one path: an event or lifecycle call reaches PiggyBankStore::Apply, which reads the
 * record, runs a rule on a copy and writes back the changed fields. The data service goes the
 * other way and computes its answer from config and record on each request. No component keeps a
 * copy of the record, so the module data is the one shared state.
 */
#include "shop/offers/piggy_bank/activity_piggy_bank.h"

#include <utility>

#include "core/logic/value.h"
#include "modules/act_types/story_acts.h"
#include "modules/strategy/tile_strategy_data_service.h"
#include "modules/tile_acts/zur_tile_game_acts.h"

namespace ZurActivityPiggyBank {

namespace {

using App = ZurActivityPiggyBankInterface::App;
using Logic::Object;
using Logic::Value;

std::shared_ptr<Zur::IZurData> Data() {
    return App::Instance().Data();
}

std::int32_t IntAt(const std::shared_ptr<Zur::IZurData>& data, const char* key) {
    return Value::IntValue(data->Get({key}));
}

// A fresh context for writes that no act or view carries.
RuvelData::DataContextPtr Fresh() {
    return std::make_shared<RuvelData::DataContext>();
}

// The act handlers must return a routine; this one ends without waiting, as their work is already
// done.
engine::Routine Done() {
    co_return;
}

}  // namespace

PiggyBankRecord PiggyBankStore::Read() {
    PiggyBankRecord record;
    auto data = Data();
    // Without module data the caller gets a default record, not an error.
    if (!data) return record;
    record.BuyCount = IntAt(data, "buyCount");
    record.NowCoinCount = IntAt(data, "nowCoinCount");
    record.AddCount = IntAt(data, "addCount");
    record.NeedShowFlow = Value::BooleanValue(data->Get({"needShowFlow"}));
    // A missing or non-text value becomes an empty rule name.
    record.NeedShowFlowRule = Value::StringValue(data->Get({"needShowFlowRule"})).value_or("");
    return record;
}

// Comparing field by field keeps unchanged values from reaching the observers: a change of
// NowCoinCount from 300 to 0 alone makes one Set. The fields are set one after another, not as a
// single update.
void PiggyBankStore::Write(const PiggyBankRecord& before, const PiggyBankRecord& after,
                           const RuvelData::DataContextPtr& context) {
    auto data = Data();
    // Without module data the changes are dropped silently.
    if (!data) return;
    const RuvelData::DataContextPtr ctx = context ? context : Fresh();
    if (after.BuyCount != before.BuyCount) data->Set(ctx, {"buyCount"}, Object(after.BuyCount));
    if (after.AddCount != before.AddCount) data->Set(ctx, {"addCount"}, Object(after.AddCount));
    if (after.NowCoinCount != before.NowCoinCount)
        data->Set(ctx, {"nowCoinCount"}, Object(after.NowCoinCount));
    if (after.NeedShowFlow != before.NeedShowFlow)
        data->Set(ctx, {"needShowFlow"}, Object(after.NeedShowFlow));
    if (after.NeedShowFlowRule != before.NeedShowFlowRule)
        data->Set(ctx, {"needShowFlowRule"}, Object(after.NeedShowFlowRule));
}

// Never null, so callers dereference the result directly. The static default lives on for the rest
// of the program, which keeps the returned pointer valid.
const Config* PiggyBankStore::GetConfig() {
    static const ZurActivityPiggyBankInterface::Gen::IZurActivityPiggyBankInterfaceConfig none;
    const Config* config = App::Instance().Config();
    return config ? config : &none;
}

// The rule works on its own copy, so "before" stays intact for the comparison in Write. A rule
// that returns its input unchanged writes nothing.
void PiggyBankStore::Apply(const std::function<PiggyBankRecord(PiggyBankRecord)>& rule,
                           const RuvelData::DataContextPtr& context) {
    const PiggyBankRecord before = Read();
    Write(before, rule(before), context);
}

void ActivityPiggyBankTileController::Start() {
    auto* bus = Zur::IZurActService::GetInstance();
    if (bus) {
        subscriptions_.push_back(bus->On<Zur::ZurActTileLevelEnd>(
            Zur::ZurActTileLevelEnd::ActName, [](std::shared_ptr<Zur::IZurContext> ctx, const std::string&,
                                                 const Zur::ZurActTileLevelEnd& act) {
                // Other endings, such as a failed level, leave the record as it is.
                if (act.EndType == Zur::LevelEndType::Pass) {
                    const Config& config = *PiggyBankStore::GetConfig();
                    const Zur::LevelType type = act.BaseInfo.LevelType;
                    // Capturing by reference is fine here because Apply runs the rule before it
                    // returns.
                    PiggyBankStore::Apply([&](PiggyBankRecord r) { return OnLevelPassed(config, r, type); },
                                          ctx);
                }
                return Done();
            }));
        subscriptions_.push_back(bus->On<Zur::ZurActTileLevelClick>(
            Zur::ZurActTileLevelClick::ActName,
            [](std::shared_ptr<Zur::IZurContext> ctx, const std::string&, const Zur::ZurActTileLevelClick&) {
                PiggyBankStore::Apply(
                    [](PiggyBankRecord r) {
                        // Clears only the pending amount: with AddCount 20 and NowCoinCount 120
                        // the bank still holds 120.
                        r.AddCount = 0;
                        return r;
                    },
                    ctx);
                return Done();
            }));
    }
    // Outside the bus check, so the start-up rule is applied even when there is no act service.
    Init();
}

void ActivityPiggyBankTileController::Init() {
    const Config& config = *PiggyBankStore::GetConfig();
    PiggyBankStore::Apply([&](PiggyBankRecord r) { return OnStartUp(config, r); }, Fresh());
}

void ActivityPiggyBankTileController::OnDestroy() {
    // Each stored function cancels one subscription. Clearing the list afterwards makes a second
    // call harmless.
    for (auto& off : subscriptions_)
        if (off) off();
    subscriptions_.clear();
}

void ActivityPiggyBankDataService::Awake() {
    // The source captures nothing of this component and reads config and record afresh on each
    // request. BuyCount and the coin count pass through DataOf, while the rule name comes straight
    // from the record.
    Corvane::AppBootstrap::TileStrategyDataService::PiggyBankData::SetSource([] {
        const Config& config = *PiggyBankStore::GetConfig();
        const PiggyBankRecord record = PiggyBankStore::Read();
        const PiggyBankData data = DataOf(config, record);
        Corvane::AppBootstrap::TileStrategyDataService::PiggyBankData::Inputs in;
        in.Enabled = config.Enabled();
        in.OpenCounts = config.OpenCounts();
        in.FullCounts = config.FullCounts();
        in.LoopSwitch = config.LoopSwitch();
        in.BuyCount = data.BuyCount;
        in.NowCoinCount = data.NowCount;
        in.NeedShowFlowRule = record.NeedShowFlowRule;
        return in;
    });
}

void ActivityPiggyBankDataService::OnDestroy() {
    // Withdraws the source set in Awake, so no answers are given for a module that has gone.
    Corvane::AppBootstrap::TileStrategyDataService::PiggyBankData::SetSource(nullptr);
}

engine::Routine ActivityPiggyBankDataService::GetPiggyBankData(Callback cb,
                                                               std::shared_ptr<Zur::IZurContext>) {
    const PiggyBankData data = DataOf(*PiggyBankStore::GetConfig(), PiggyBankStore::Read());
    // The error argument is null on this path, and an empty callback is accepted.
    if (cb) cb(nullptr, data);
    co_return;
}

void PiggyBankLuaRule::Start() {
    auto* bus = Zur::IZurActService::GetInstance();
    if (!bus) return;
    subscription_ = bus->On<Zur::PiggyBankParam>(
        [](std::shared_ptr<Zur::IZurContext> ctx, const std::string&, const Zur::PiggyBankParam& param) {
            // Copied out of the act, then used by reference while Apply runs within this handler.
            const std::string rule = param.ShowRule;
            PiggyBankStore::Apply([&](PiggyBankRecord r) { return OnShowRule(std::move(r), rule); }, ctx);
            return Done();
        });
}

void PiggyBankLuaRule::OnDestroy() {
    if (subscription_) subscription_();
    // Emptied after the call so that a repeated OnDestroy does not unsubscribe twice.
    subscription_ = nullptr;
}

void DataMigrationPlugin::Awake() {
    const Config& config = *PiggyBankStore::GetConfig();
    // Nothing here remembers an earlier run, so Migrate is applied at every Awake and must itself
    // leave an already migrated record unchanged.
    PiggyBankStore::Apply([&](PiggyBankRecord r) { return Migrate(config, std::move(r)); }, Fresh());
}

}  // namespace ZurActivityPiggyBank
