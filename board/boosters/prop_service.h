#pragma once
// The booster side of a level part: the booster service the rules and the booster bar read, and
// the booster click handler the booster pass runs.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "board/game/game_services.h"
#include "board/services/action_models.h"
#include "core/pattern/service_locator.h"
#include "state/store/asset_enum.h"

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

namespace Services::Prop {

// The booster service of one level part: its use counts start at 0 with the part.
class PropService final : public IServices::Prop::IPropDataService, public IServices::Prop::IPropViewService {
public:
    using AssetEnum = ServerData::Actions::AssetEnum;
    explicit PropService(QxLib::Basic::Pattern::ServiceLocator& locator);

    bool OnPropConsume(AssetEnum propType) override;
    bool CanUseProp(AssetEnum propType) override;
    std::int32_t AmplificationFactor(AssetEnum propType) override;
    std::int32_t GetPropUseCount(AssetEnum propType) override;
    std::int32_t GetPropLeftCount(AssetEnum propType) override;
    bool IsUnlock(AssetEnum propType) override;
    std::vector<AssetEnum> GetInGameProps() override;
    bool EnableAmplificationAssetEnums(AssetEnum propType) override;

private:
    std::map<AssetEnum, std::int32_t> _propUseCount;
    QxLib::Basic::Pattern::ServiceLocator& _locator;
};

// The booster-use report.
class PropReportHelper {
public:
    static void PropUse(ServerData::Actions::AssetEnum propType,
                        QxLib::Basic::Pattern::ServiceLocator& locator);
};

// Percent of the board's initial normal tiles no longer on it; 0 for a board that had none.
std::int32_t GetLevelProgress(QxLib::Basic::Pattern::ServiceLocator& locator);

}  // namespace Services::Prop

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

std::shared_ptr<Services::Prop::PropService> MakePropService(QxLib::Basic::Pattern::ServiceLocator& locator);
std::unique_ptr<IPropClickHandler> MakePropClickHandler();
// The shuffle's per-level use count, cleared when a level starts.
void ClearShuffleUseTimes();

}  // namespace Prop
}  // namespace Handlers
}  // namespace Corvane::GamePlayer::Data
