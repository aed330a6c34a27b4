#pragma once
// The pending bonuses of the player: kept in the player state under "BonusManager", merged by
// flow action and chance, paid by the claimer when the screen that shows them asks, or at once
// when they need no showing.
//
//   BonusManager::Instance().Init(std::make_unique<BonusClaimer>());
//   BonusManager::Instance().PrepareBonus(std::make_shared<BonusInfo>(
//       "100_30", "level_pass", "ShowLevelFinishReward", "home_page_show"));
//   BonusManager::Instance().ForceClaimBonus("home_page_show");
//
// A claim removes the bonus from the stored list before the claimer pays it, in the same
// main-thread turn, so the player state's next save holds both or neither: a crash can neither
// lose a bonus nor pay it twice, and a claim whose list cannot be stored pays nothing. Main
// thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/pattern/singleton.h"
#include "level/bonus/bonus_info.h"

namespace Corvane::Home::BonusSystem {

// Where the list's text is kept: the player state's string pairs unless a test sets another.
class IBonusStore {
public:
    virtual ~IBonusStore() = default;
    virtual std::string GetString(const std::string& key) = 0;
    // Throws when the text cannot be kept.
    virtual void SetString(const std::string& key, const std::string& value) = 0;
};

class BonusManager : public QxLib::Basic::Pattern::Singleton<BonusManager> {
public:
    static constexpr const char* Key = "BonusManager";
    static constexpr const char* HomePageShow = "home_page_show";

    BonusManager() = default;

    // Keeps the claimer and reads the stored list; an unreadable or missing one is empty.
    void Init(std::unique_ptr<IBonusClaimer> claimer, std::unique_ptr<IBonusStore> store = nullptr);

    void PrepareBonus(std::shared_ptr<IBonusInfo> newBonus);
    // The first pending bonus of this flow action and chance, or null.
    std::shared_ptr<IBonusInfo> GetPreparedBonus(const std::string& action, const std::string& chance) const;
    // Pays a pending bonus once; one no longer pending is ignored.
    void ClaimBonus(const std::shared_ptr<IBonusInfo>& bonusInfo);
    // After start-up: pays, last first, every bonus that waits for no presentation.
    void ClaimAutoBonusWhenColdStart();
    // The end of a screen's flow: pays, last first, this chance's bonuses that wait for no
    // presentation.
    void ForceClaimBonus(const std::string& chance);

    IBonusClaimer* Claimer() const { return _claimer.get(); }
    const std::vector<std::shared_ptr<IBonusInfo>>& PendingBonuses() const { return _bonusInfos; }

private:
    // Stores `list`; false (logged) when it could not be.
    bool Save(const std::vector<std::shared_ptr<IBonusInfo>>& list);
    void Load();
    void Pay(const IBonusInfo& bonus);
    IBonusStore& Store();

    std::unique_ptr<IBonusClaimer> _claimer;
    std::unique_ptr<IBonusStore> store_;
    std::vector<std::shared_ptr<IBonusInfo>> _bonusInfos;
};

}  // namespace Corvane::Home::BonusSystem
