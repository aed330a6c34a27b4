#pragma once
// The booster side of a level part: the booster service the rules and the booster bar read, and
// the booster click handler the booster pass runs.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "board/core/action_models.h"
#include "board/core/game_services.h"
#include "board/core/i_prop_service.h"
#include "core/pattern/service_locator.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::Data {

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

}  // namespace Prop
}  // namespace Handlers
}  // namespace Corvane::GamePlayer::Data
