#pragma once
// The game's configs of the two purchase events: endless riches (its products collected once,
// at creation) and the piggy bank (rows, game values and its product read at each call).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modules/configs/cached_activity_config.h"
#include "modules/configs/interfaces/event_config_interfaces.h"

namespace Corvane::AppBootstrap {

class TileZurActivityEndlessRichesInterfaceConfig final
    : public CachedActivityConfig<
          ZurActivityEndlessRichesInterface::Gen::IZurActivityEndlessRichesInterfaceConfig> {
public:
    static constexpr std::int32_t KActivityType = 51;
    static constexpr const char* IapGroupId = "endless_fortune";

    TileZurActivityEndlessRichesInterfaceConfig();

    bool PopupSwitch() const override { return true; }
    std::int32_t ActivityId() const override { return activityType_; }
    bool Enabled() const override { return IsOpen(_rawMeta.get()); }
    Zur::ActivityIconLocation IconLocation() const override { return _iconLocation; }
    std::optional<std::string> UiType() const override;
    std::vector<std::string> ProductIds() const override { return productIds_; }

private:
    std::vector<std::string> productIds_;
};

class TileZurActivityPiggyBankInterfaceConfig final
    : public engine::Component,
      public ZurActivityPiggyBankInterface::Gen::IZurActivityPiggyBankInterfaceConfig {
public:
    static constexpr std::int32_t KActivityType = 60;
    static constexpr const char* KIapGroupId = "piggy_bank";

    bool LoopSwitch() const override;
    std::int32_t ActivityId() const override { return KActivityType; }
    bool Enabled() const override;
    // The entrance row's place, else Right.
    Zur::ActivityIconLocation IconLocation() const override;
    // The entrance row's priority, else 7.
    std::int32_t IconPriority() const override;
    std::optional<std::string> UiType() const override;
    std::vector<std::int32_t> OpenCounts() const override;
    std::vector<std::int32_t> FullCounts() const override;
    std::vector<std::int32_t> LevelCountCollects() const override;
    std::int32_t OldNowCoinCount() const override;
    std::int32_t OldBuyCount() const override;
    // The product of group "piggy_bank"; null (TagId 0) when the group offers none.
    std::optional<std::string> ProductId() const override;
    std::int32_t TagId() const override;
    std::optional<std::string> Price() const override;
};

}  // namespace Corvane::AppBootstrap
