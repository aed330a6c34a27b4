#pragma once
// The reward module "zur.reward.interface": reward texts turned into the Reward records that
// the feature modules show and pay out.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "modules/app/interface_app.h"
#include "modules/app/zur_callback.h"
#include "modules/app/zur_service.h"
#include "modules/context/i_zur_context.h"

namespace ZurRewardInterface {

struct RewardItem {
    std::int32_t CurrencyType = 0;  // the asset id
    std::int32_t CurrencyId = 0;
    std::int32_t Count = 0;
    std::vector<RewardItem> Items;  // a box's contents
};

struct Reward {
    std::string RewardStr;
    std::vector<RewardItem> RewardItems;
};

namespace Gen {
class IZurRewardInterfaceConfig {
public:
    virtual ~IZurRewardInterfaceConfig() = default;
};
}  // namespace Gen
class ZurRewardInterfaceConfig : public engine::Component, public Gen::IZurRewardInterfaceConfig {};
inline constexpr char ModuleName[] = "zur.reward.interface";
using App = Zur::InterfaceApp<Gen::IZurRewardInterfaceConfig, ZurRewardInterfaceConfig, ModuleName>;

namespace Gen {
class IZurRewardService : public virtual Zur::IZurAppService<App> {
public:
    // Grants the reward under `source`: cb(null, true) once granted, cb(error, false) when the
    // grant failed and was set back.
    virtual engine::Routine DoClaimReward(Zur::ZurResultCallback<bool> cb,
                                          std::shared_ptr<Zur::IZurContext> ctx, Reward reward,
                                          std::string source) = 0;
    // cb(null, the reward of the text), or cb(error, null).
    virtual engine::Routine ConvertToReward(Zur::ZurResultCallback<std::shared_ptr<Reward>> cb,
                                            std::shared_ptr<Zur::IZurContext> ctx, std::string rewardStr) = 0;
};
}  // namespace Gen

}  // namespace ZurRewardInterface
