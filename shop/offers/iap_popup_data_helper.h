#pragma once
// The texts and badges of the scripted offer popups, from "config_client_iap_popup" by product
// group, and the shown records the purchase strategy script reads back
// ("user.data.iap.popup.shown.<action>.<rule>.<level>.<play count>" and ".predate").
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "home/rewards/reward_data.h"
#include "state/config/client_tables.h"
#include "state/rules/reward2.h"

namespace Corvane::Activity::Systems::IapPopup {

using RewardData = ArtReward::Def::RewardData;

class IapPopupDataHelper {
public:
    IapPopupDataHelper() = delete;
    static std::shared_ptr<const Config::ConfigClientIapPopupRawMeta> GetIapPopupRawMeta(
        const std::string& groupId);
    static std::string GetIapPopupTitle(const std::string& groupId);
    static std::string GetIapPopupDesc(const std::string& groupId);
    static std::string GetOneTimeOffer();
    static bool GetOneTimeOfferState(const std::string& groupId);
    static bool GetMultiplyState(const std::string& groupId);
    static std::string GetMultiply(const std::string& groupId);
    static std::string GetFree();
    static bool RewardIsSingleCoin(const std::vector<RewardData>& list);
};

// Every asset of every reward, in order.
std::vector<RewardData> Reward2ListToRewardDataList(const std::vector<ServerData::Model::Reward2>& rewards);

// The show records. An action or rule that is not one plain segment ([A-Za-z0-9_-], no ".") is
// logged and nothing is written, so no record lands at a path of another owner.
class IapPopupShowRecord {
public:
    static constexpr const char* ShownRoot = "user.data.iap.popup.shown";
    IapPopupShowRecord() = delete;
    static bool IsPlainSegment(const std::string& text);
    // Both records; false when refused.
    static bool SavePopupShowInfo(const std::string& action, const std::string& rule);
    // Offered to the strategy data services first, else written into the key-path store.
    static void Save(const std::string& key, const Logic::Object& value);
};

}  // namespace Corvane::Activity::Systems::IapPopup
