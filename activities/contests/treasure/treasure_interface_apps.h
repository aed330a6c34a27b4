#pragma once
// The treasures' feature-module interface packages: what the home collect and quit-level
// reminder plug-ins read of each event's settings. Deduve Dirurezo's values come from its
// activity row (type 70) and fixed values; Revizo Zavavuzi's from its config component, whose
// fields are set in its view asset (all 0 when none is placed).
#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "modules/app/zur_app.h"

namespace ZurActivityGoldenTreasureInterface {

enum class ActivityIconLocation : std::int32_t { Top = 1, Left = 2, Right = 3 };

class IZurActivityGoldenTreasureInterfaceConfig {
public:
    virtual ~IZurActivityGoldenTreasureInterfaceConfig() = default;
    virtual std::int32_t CurrencyType() const = 0;
    virtual std::int32_t CurrencyId() const = 0;
    virtual std::int32_t CurrencyName() const = 0;
    virtual std::int32_t RemainStep1Priority() const = 0;
    virtual std::int32_t RemainStep2Priority() const = 0;
    virtual std::int32_t ActivityId() const = 0;
    virtual ActivityIconLocation IconLocation() const = 0;
    virtual std::string UiType() const = 0;
    virtual bool Enabled() const = 0;
    virtual bool ResLocation() const = 0;
};

// The game's own component: the activity row of type 70, its entrance row and fixed values.
class ZurActivityGoldenTreasureInterfaceConfig final : public engine::Behaviour,
                                                       public IZurActivityGoldenTreasureInterfaceConfig {
public:
    std::int32_t CurrencyType() const override { return 0; }
    std::int32_t CurrencyId() const override { return 70; }
    std::int32_t CurrencyName() const override { return 0; }
    std::int32_t RemainStep1Priority() const override { return 1; }
    std::int32_t RemainStep2Priority() const override { return 1; }
    std::int32_t ActivityId() const override { return 70; }
    ActivityIconLocation IconLocation() const override;
    std::string UiType() const override;
    bool Enabled() const override;
    bool ResLocation() const override;
};

class App final : public Zur::ZurApp<IZurActivityGoldenTreasureInterfaceConfig,
                                     ZurActivityGoldenTreasureInterfaceConfig> {
public:
    static constexpr const char* ModuleName = "zur.activity.golden.treasure.interface";
    static App& Instance();

private:
    App() : ZurApp(ModuleName) {}
};

}  // namespace ZurActivityGoldenTreasureInterface

namespace ZurActivityBountyTreasureInterface {

class IZurActivityBountyTreasureInterfaceConfig {
public:
    virtual ~IZurActivityBountyTreasureInterfaceConfig() = default;
    virtual std::int32_t CurrencyType() const = 0;
    virtual std::int32_t CurrencyId() const = 0;
    virtual std::int32_t CurrencyName() const = 0;
    virtual std::int32_t RemainStep1Priority() const = 0;
    virtual std::int32_t RemainStep2Priority() const = 0;
};

// The fields are set in the view asset.
class ZurActivityBountyTreasureInterfaceConfig final : public engine::Behaviour,
                                                       public IZurActivityBountyTreasureInterfaceConfig {
public:
    std::int32_t CurrencyType() const override { return currencyType; }
    std::int32_t CurrencyId() const override { return currencyId; }
    std::int32_t CurrencyName() const override { return currencyName; }
    std::int32_t RemainStep1Priority() const override { return remainStep1Priority; }
    std::int32_t RemainStep2Priority() const override { return remainStep2Priority; }

    std::int32_t currencyType = 0;
    std::int32_t currencyId = 0;
    std::int32_t currencyName = 0;
    std::int32_t remainStep1Priority = 0;
    std::int32_t remainStep2Priority = 0;
};

class App final : public Zur::ZurApp<IZurActivityBountyTreasureInterfaceConfig,
                                     ZurActivityBountyTreasureInterfaceConfig> {
public:
    static constexpr const char* ModuleName = "zur.activity.bounty.treasure.interface";
    static App& Instance();

private:
    App() : ZurApp(ModuleName) {}
};

}  // namespace ZurActivityBountyTreasureInterface
