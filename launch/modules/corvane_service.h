#pragma once
// The game's side of teams: player facts, coins and bonuses, analytics, toasts and fly-in
// effects, each forwarded to the game's own managers. Made by the team launch module; the Duze
// Vezu pass is linked only once the launch has ended (OnLaunchFinished).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "state/store/attr_change_manager.h"
#include "teams/i_corvane_service.h"

namespace Corvane::Launch {

// Subscribers that may be added and removed from any thread: each change swaps in a new list,
// and a raise calls the list it found.
class TeamEvent {
public:
    using Handler = Teams::ICorvaneService::Event;

    void Add(Handler handler);
    void Remove(const Handler& handler);
    bool HasSubscribers() const;
    void Raise() const;

private:
    using List = std::vector<Handler>;
    mutable std::mutex lock_;
    std::shared_ptr<const List> handlers_ = std::make_shared<const List>();
};

class CorvaneService final : public Teams::ICorvaneService {
public:
    static constexpr const char* ReportOnceSuffix = "_report_already";
    static constexpr const char* TeamCreateSource = "team_create";

    CorvaneService();
    ~CorvaneService() override;
    CorvaneService(const CorvaneService&) = delete;
    CorvaneService& operator=(const CorvaneService&) = delete;

    void OnLaunchFinished();
    bool LaunchFinished() const { return _launchFinished; }

    void AddDuzeVezuPurchaseChange(Event handler) override { DuzeVezuPurchaseChange.Add(std::move(handler)); }
    void RemoveDuzeVezuPurchaseChange(const Event& handler) override {
        DuzeVezuPurchaseChange.Remove(handler);
    }
    std::int64_t GetDuzeVezuExpirationUtcTime() override;
    void AddMainLevelChange(Event handler) override { MainLevelChange.Add(std::move(handler)); }
    void RemoveMainLevelChange(const Event& handler) override { MainLevelChange.Remove(handler); }
    std::int32_t GetMyMainLevel() override;
    std::int32_t MaxLevelNum() override;
    std::int32_t GetUserCoin() override;
    void OnChangeUserCoin(std::int32_t count, const std::string& reason) override;
    void PrepareCoinBonus(const std::string& chance, const std::string& key, const std::string& bonusSource,
                          std::int32_t bonusCount) override;
    void ClaimBonus(const std::string& chance, const std::string& key) override;
    void ReportEs(const std::string& name, const Logic::Dictionary& params) override;
    void ReportEsOnce(const std::string& name, const Logic::Dictionary& params) override;
    void OnUseFreeLife(std::int32_t count, const std::string& reason) override;
    void ShowToast(const std::string& msg, float duration) override;
    void ShowFlyCoinAnim(std::int32_t count, engine::GameObject* startPosition,
                         engine::GameObject* flyCoinView, std::function<void()> callback) override;
    void ShowIapShopPopup(const std::string& source) override;
    void ShowFlyFreeLifeAnim(engine::Vector3 start) override;
    void SetTopSoringGroup(const std::string& name, std::int32_t order) override;
    void ReSetTopSoringGroup() override;

    TeamEvent MainLevelChange;
    TeamEvent DuzeVezuPurchaseChange;

private:
    void OnLevelChanged(const std::string& keyPath, const std::string& changedByAction,
                        const Infrastructure::Durnel::Attr::AttrValue& fromValue,
                        const Infrastructure::Durnel::Attr::AttrValue& toValue);
    void OnDuzeVezuPurchaseChanged();

    bool _launchFinished = false;
};

}  // namespace Corvane::Launch
