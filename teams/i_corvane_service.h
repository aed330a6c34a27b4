#pragma once
// What teams asks of the game that hosts it: game facts, coins and bonuses, analytics, toasts and
// fly-in effects, and the client and server configuration values. The game implements these and
// hands them over once at launch (TeamModule::Initialize). Main thread only, except that the
// two change events may be subscribed to and left from any thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "core/logic/object.h"
#include "engine/component.h"

namespace engine {
class GameObject;
}

namespace Teams {

class ICorvaneService {
public:
    using Event = core::Delegate<void()>;

    virtual ~ICorvaneService() = default;

    virtual void AddDuzeVezuPurchaseChange(Event handler) = 0;
    virtual void RemoveDuzeVezuPurchaseChange(const Event& handler) = 0;
    // Seconds since 1970 (UTC); 0 when unknown.
    virtual std::int64_t GetDuzeVezuExpirationUtcTime() = 0;
    virtual void AddMainLevelChange(Event handler) = 0;
    virtual void RemoveMainLevelChange(const Event& handler) = 0;
    virtual std::int32_t GetMyMainLevel() = 0;
    virtual std::int32_t MaxLevelNum() = 0;
    virtual std::int32_t GetUserCoin() = 0;
    virtual void OnChangeUserCoin(std::int32_t count, const std::string& reason) = 0;
    virtual void PrepareCoinBonus(const std::string& chance, const std::string& key,
                                  const std::string& bonusSource, std::int32_t bonusCount) = 0;
    virtual void ClaimBonus(const std::string& chance, const std::string& key) = 0;
    virtual void ReportEs(const std::string& name, const Logic::Dictionary& params) = 0;
    // Sent once per install.
    virtual void ReportEsOnce(const std::string& name, const Logic::Dictionary& params) = 0;
    virtual void OnUseFreeLife(std::int32_t count, const std::string& reason) = 0;
    virtual void ShowToast(const std::string& msg, float duration) = 0;
    virtual void ShowFlyCoinAnim(std::int32_t count, engine::GameObject* startPosition,
                                 engine::GameObject* flyCoinView, std::function<void()> callback) = 0;
    virtual void ShowIapShopPopup(const std::string& source) = 0;
    virtual void ShowFlyFreeLifeAnim(engine::Vector3 start) = 0;
    virtual void SetTopSoringGroup(const std::string& name, std::int32_t order) = 0;
    virtual void ReSetTopSoringGroup() = 0;
};

class IConfigBase {
public:
    virtual ~IConfigBase() = default;
    virtual bool GameBoolValue(const std::string& key, bool defaultValue) = 0;
    virtual std::int32_t GameIntValue(const std::string& key, std::int32_t defaultValue) = 0;
    virtual std::string GameStringValue(const std::string& key, const std::string& defaultValue) = 0;
    virtual std::vector<std::string> GameStringArrayValue(const std::string& key,
                                                          const std::vector<std::string>& defaultValue) = 0;
};

class IConfigClient : public IConfigBase {};
class IConfigServer : public IConfigBase {};

}  // namespace Teams
