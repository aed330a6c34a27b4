#pragma once
// A client race's opponents as the race sees them: chosen and named by the inner controller,
// dressed with the host's display users (fresh named users first, then unnamed ones, then those
// given out before), kept in board order, and moved on each score update.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "activities/pvp/activity_bot.h"
#include "core/data/data_observer.h"

namespace ActivityCore::PVP {

class PvpBotController {
public:
    PvpBotController(Core::Interface::IInfo& info, const IPvpConfig& config, PvpRecord& record);
    virtual ~PvpBotController();
    PvpBotController(const PvpBotController&) = delete;
    PvpBotController& operator=(const PvpBotController&) = delete;

    // Builds the inner controller; call once after construction (virtual, so not in it).
    void Start();
    virtual std::unique_ptr<Bot::ActivityBotController> CreateBotController();
    virtual bool NeedRandomBots() { return false; }

    const std::vector<std::shared_ptr<Bot::ActivityBotRecord>>& InitBotInfos(float difficulty);
    void UpdateBotInfos(bool isForce, const QxFramework::DateTime& lastTime,
                        const ActivityBotEnterModel& enterModel);
    void StateChange(Enum::ActivityUpdateSource source);
    void UpdateBotsFakeInfo();
    Bot::ActivityBotController* Controller() const { return _controller.get(); }
    // Told after the strategy's scores for this activity moved the bots.
    void SetOnBotsMoved(std::function<void()> moved) { _onBotsMoved = std::move(moved); }

protected:
    Core::Interface::IInfo& _info;
    const IPvpConfig& _config;
    PvpRecord& _record;

private:
    FakeUserList FillFakeUserInfos();
    void MarkOldUserIds();
    void OnBotSet(const RuvelData::DataContextPtr& context, RuvelData::IDataObserver& observer,
                  const RuvelData::KeyPath& keys);

    std::string _activityName;
    std::unique_ptr<Bot::ActivityBotController> _controller;
    std::set<std::string> _oldFakeUserIds;
    std::vector<std::shared_ptr<Bot::ActivityBotRecord>> _botInfos;
    Core::Interface::IInfo::UpdateCallback _stateCallback;
    std::shared_ptr<RuvelData::IDataObserver> _botUpdateData;
    RuvelData::OnDataObserver _botSetObserver;
    std::function<void()> _onBotsMoved;
};

}  // namespace ActivityCore::PVP
