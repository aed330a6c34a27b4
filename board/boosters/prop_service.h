#pragma once
// The booster side of a level part: the booster service the rules and the booster bar read, and
// the booster click handler the booster pass runs. Until the boosters are built, the part gets
// the no-op ones below: nothing is owned, every use is refused and appends nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "board/game/game_services.h"
#include "board/services/action_models.h"
#include "core/pattern/service_locator.h"
#include "state/rules/asset_enum.h"

namespace Corvane::GamePlayer::Data {

namespace IServices::Prop {

using ServerData::Actions::AssetEnum;

class IPropDataService {
public:
    virtual ~IPropDataService() = default;
    // Spends one use; false, and nothing spent, when fewer than one is owned.
    virtual bool OnPropConsume(AssetEnum propType) = 0;
    virtual bool CanUseProp(AssetEnum propType) = 0;
    // The event multiplier of a booster; 1 when none applies.
    virtual std::int32_t AmplificationFactor(AssetEnum propType) = 0;
};

class IPropViewService : public IViewDataService {
public:
    virtual std::int32_t GetPropUseCount(AssetEnum propType) = 0;
    virtual bool CanUseProp(AssetEnum propType) = 0;
    virtual std::int32_t GetPropLeftCount(AssetEnum propType) = 0;
    virtual bool IsUnlock(AssetEnum propType) = 0;
    virtual std::vector<AssetEnum> GetInGameProps() = 0;
    virtual bool EnableAmplificationAssetEnums(AssetEnum propType) = 0;
};

}  // namespace IServices::Prop

namespace Handlers {

// The ordered result of one booster use.
struct PropClickResult {
    ActionModels::TileActionList Actions;
};

// The booster pass's handler: checks the use, spends it and appends the booster's models.
class IPropClickHandler {
public:
    virtual ~IPropClickHandler() = default;
    virtual void OnPropClick(ServerData::Actions::AssetEnum propType,
                             QxLib::Basic::Pattern::ServiceLocator& locator, PropClickResult& result) = 0;
};

namespace Prop {

// No booster exists yet: none is owned or unlocked, and every use is refused.
class NoOpPropService final : public IServices::Prop::IPropDataService,
                              public IServices::Prop::IPropViewService {
public:
    using AssetEnum = ServerData::Actions::AssetEnum;
    bool OnPropConsume(AssetEnum) override { return false; }
    bool CanUseProp(AssetEnum) override { return false; }
    std::int32_t AmplificationFactor(AssetEnum) override { return 1; }
    std::int32_t GetPropUseCount(AssetEnum) override { return 0; }
    std::int32_t GetPropLeftCount(AssetEnum) override { return 0; }
    bool IsUnlock(AssetEnum) override { return false; }
    std::vector<AssetEnum> GetInGameProps() override { return {}; }
    bool EnableAmplificationAssetEnums(AssetEnum) override { return false; }
};

// A refused use: appends nothing.
class NoOpPropClickHandler final : public IPropClickHandler {
public:
    void OnPropClick(ServerData::Actions::AssetEnum, QxLib::Basic::Pattern::ServiceLocator&,
                     PropClickResult&) override {}
};

inline std::shared_ptr<NoOpPropService> MakePropService(QxLib::Basic::Pattern::ServiceLocator&) {
    return std::make_shared<NoOpPropService>();
}
inline std::unique_ptr<IPropClickHandler> MakePropClickHandler() {
    return std::make_unique<NoOpPropClickHandler>();
}

// The shuffle's per-level use count, cleared when a level starts; there is no shuffle yet.
inline void ClearShuffleUseTimes() {}

}  // namespace Prop
}  // namespace Handlers
}  // namespace Corvane::GamePlayer::Data
