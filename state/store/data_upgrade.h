#pragma once
// Data upgrades: numbered steps that move saved values once, on the first start of a version
// that keeps them elsewhere.
//
//   UpgraderMgr upgrader;
//   upgrader.AddUpgradeModule(std::make_unique<DurnelUpgradeModule>(bots));
//   upgrader.DoUpgrade();   // after the store has loaded the save file
//
// A module's data version is the preference ModuleName + "_ver_x" (absent: 0); the store's
// tree records the same number under that key in `kvpairs.ints`, written with the migrated
// state. Each pending step runs in order; a step that fails is logged and set back, and its
// module stops before it. When anything ran, the tree is saved at once, and only once that save
// is on disk are the new versions recorded: a process killed at any moment leaves either the
// old state or the migrated one, and the version the next start reads (the higher of the
// preference and the tree's record) matches the state it reads. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "state/store/data_upgrade_activity_bots.h"

namespace Corvane::ServerData {

// Marks the step that brings a module's data to version VerX.
struct UpgradeAttribute {
    std::int32_t VerX = 0;
};

class IUpgradableModule {
public:
    struct Step {
        UpgradeAttribute Upgrade;
        std::function<void()> Run;
    };

    virtual ~IUpgradableModule() = default;
    virtual std::string ModuleName() const = 0;
    // The data version this build works with.
    virtual std::int32_t VersionX() const = 0;
    // The marked steps, in declaration order.
    virtual std::vector<Step> Steps() = 0;
};

class UpgraderMgr {
public:
    static constexpr const char* LogModuleName = "upgrader";
    static constexpr const char* KVersionSuffix = "_ver_x";

    void AddUpgradeModule(std::unique_ptr<IUpgradableModule> module);
    void DoUpgrade();
    // The stored data version: the higher of the preference and the tree's record; 0 when absent.
    std::int32_t GetModuleCurrentVersionX(const IUpgradableModule& module) const;

    const std::vector<std::unique_ptr<IUpgradableModule>>& Modules() const { return _modules; }

private:
    // The steps from `from` on; the version reached.
    std::int32_t UpgradeModule(IUpgradableModule& module, std::int32_t from);
    void RunStep(IUpgradableModule& module, std::int32_t target);

    std::vector<std::unique_ptr<IUpgradableModule>> _modules;
};

// The store's module "durnel", version 3: boosters (1), opponents of the ranking events (2),
// then stars and coins (3) move into the asset counts.
class DurnelUpgradeModule : public IUpgradableModule {
public:
    // Activity types and user-id offsets of the ranking events whose opponents step 2 moves.
    static constexpr std::int32_t KVizuzuDavodedeType = 3;
    static constexpr std::int32_t KVizuzuDavodedeOffset = 3000;
    static constexpr std::int32_t KVozeziZivType = 4;
    static constexpr std::int32_t KVozeziZivOffset = 4000;
    static constexpr const char* KRescueStarKey = "rescue_game_sp_star";

    // `bots`: the ranking events' opponents; null while there are no activity records.
    explicit DurnelUpgradeModule(std::shared_ptr<IActivityRankingBots> bots = nullptr)
        : _bots(std::move(bots)) {}

    std::string ModuleName() const override { return "durnel"; }
    std::int32_t VersionX() const override { return 3; }
    std::vector<Step> Steps() override;

    void UpgradeToVersionX_1();
    void UpgradeToVersionX_2();
    void UpgradeToVersionX_3();

private:
    void MoveBots(std::int32_t activityType, std::int32_t offset);

    std::shared_ptr<IActivityRankingBots> _bots;
};

}  // namespace Corvane::ServerData
