#pragma once
// The game's data source for strategy scripts: the purchase records, the asset and level
// sections of the player state, the activity facts the offer scripts ask about, play facts, the
// user group and the remote-configuration tables. It stores nothing: scripts' writes go to the
// key-path store. Every answer is read from the current state when asked. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "engine/component.h"
#include "modules/strategy/i_strategy_data_service.h"

namespace Corvane::AppBootstrap {

class TileStrategyDataService : public engine::Component, public ZurStrategy::IStrategyDataService {
public:
    // The pass activity's facts; all false or 0 while the activity is missing.
    struct DuzeVezuData {
        bool IsActive = false;
        bool IsPurchased = false;
        std::int32_t ExpirationLeftTime = 0;
        std::int32_t FinishedTaskCount = 0;
        std::vector<std::string> ShowedRules;
        static DuzeVezuData Create();
        // The pass fills its facts itself; null puts the missing pass back.
        static void SetSource(std::function<DuzeVezuData()> source);
    };
    struct PiggyBankData {
        bool CanBuy = false;
        bool IsFull = false;
        // What the piggy-bank module's config and data say.
        struct Inputs {
            bool Enabled = false;
            std::vector<std::int32_t> OpenCounts;
            std::vector<std::int32_t> FullCounts;
            bool LoopSwitch = false;
            std::int32_t BuyCount = 0;
            std::int32_t NowCoinCount = 0;
            std::string NeedShowFlowRule;
        };
        static PiggyBankData Compute(const Inputs& inputs);
        // Both false while the piggy-bank module is missing.
        static PiggyBankData Create();
        // The loaded module's inputs; null while it is not loaded.
        static void SetSource(std::function<Inputs()> source);
    };
    struct RemoveAdData {
        bool IsSwitchOn = false;
        bool HasRemovedAd = false;
        std::string ShowChanceKey;
        bool IsInterstitialShowed = false;
        static RemoveAdData Create();
        // The remove-ads offer's facts; null while the offer is not built in.
        static void SetSource(std::function<RemoveAdData()> source);
    };

    bool TryGetEnv(Logic::Object& env) override;
    bool TryGetData(const std::string& key, Logic::Object& value) override;
    bool TrySetData(const std::string& key, const Logic::Object& value) override;
    bool TryGetConfig(const std::string& tableName, Logic::Object& config, std::string& primaryKey) override;
};

}  // namespace Corvane::AppBootstrap
