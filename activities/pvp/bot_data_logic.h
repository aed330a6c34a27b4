#pragma once
// The bot data module: simulated opponents for events built as feature modules. An event
// registers through IBotService with its IBotInterface; the module keeps one bot group per
// activity in the bot interface's data ("BotGroups"), moves the scores on the one-second tick
// once a group's interval (seconds) has passed, and at once on level end, on return to the app
// and when the story is left. Scores come from the shared model (here in whole seconds, with a
// reset rule), or from the external strategy through "zur.activity.bot.updated" and "botSet".
// The groups are written back, and so announced, only when one changed.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/data/data_observer.h"
#include "core/platform/date_time_utils.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "modules/app/open/zur_logic_script.h"
#include "modules/configs/interfaces/loop_bot_report_interfaces.h"

namespace ZurActivityBot {

using ZurBotInterface::BotConfig;
using ZurBotInterface::Gen::BotData;
using ZurBotInterface::Gen::BotGroup;
using BotGroups = std::map<std::int32_t, BotGroup>;

class IBotInterface {
public:
    virtual ~IBotInterface() = default;
    virtual std::int32_t GetUserItemNumber() = 0;
    virtual QxFramework::DateTime GetLoopStartTime() = 0;
    virtual QxFramework::DateTime GetLoopEndTime() = 0;
    virtual std::vector<BotConfig> SelectBots(const std::vector<BotConfig>& bots) = 0;
    virtual bool NeedStop() = 0;
};

struct BotInputData {
    std::int32_t activityId = 0;
    std::int32_t ltStartCount = 0;
    std::int32_t targetItemNumber = 0;  // 0 is kept as the largest int: no target
    std::shared_ptr<IBotInterface> botInterface;
};

class BotService;

// Also the module asset's logic script; opening it puts the module's service under the
// bootstrap root, where the game finds module services.
class BotDataLogic final : public engine::Behaviour, public virtual Zur::IZurLogicScript<> {
public:
    static constexpr const char* ComponentName = "BotDataLogic";
    static constexpr const char* AssetPath = "Packages/zur.bot/Assets/Prefab/ZurBot.prefab";

    engine::Routine Open(std::shared_ptr<Zur::IZurLogicContext> ctx, Logic::Object data) override;
    static constexpr float kLuaWaitSeconds = 0.8f;
    static constexpr double kLuaUpdateSeconds = 60;
    static QxFramework::DateTime DefaultDate();

    // The module's config; the bot interface App's when none is set.
    const ZurBotInterface::Gen::IZurBotInterfaceConfig* botConfig = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void RequestBotFakeUsers(std::int32_t activityId);
    void InitBots(std::int32_t activityId, std::int32_t ltStartCount, std::int32_t targetItemNumber,
                  std::shared_ptr<IBotInterface> botInterface);
    void CreateBots(std::int32_t activityId, std::int32_t ltStartCount, std::int32_t targetItemNumber,
                    std::shared_ptr<IBotInterface> botInterface);
    std::vector<BotData> GetBots(std::int32_t activityId);
    void ClearBots(std::int32_t activityId);
    void SetActivated(std::int32_t activityId, bool isActivated);
    float GetTimeInterval(std::int32_t activityId) const;
    float GetDifficultyU(std::int32_t ltStartCount, std::int32_t activityId) const;
    std::string GetLuaBotModel(std::int32_t activityId) const;
    // Every registered group at `dt`; forced updates ignore the interval and the activation.
    void UpdateBots(bool isForce, const QxFramework::DateTime& dt);

    // The groups as stored.
    static BotGroups LoadGroups();

private:
    bool UpdateClientBots(BotGroup& group, IBotInterface& botInterface, bool isForce,
                          const QxFramework::DateTime& dt);
    bool UpdateLuaBots(BotGroup& group, IBotInterface& botInterface, bool isForce,
                       const QxFramework::DateTime& dt);
    void OnBotSet(const RuvelData::DataContextPtr& context, RuvelData::IDataObserver& observer,
                  const RuvelData::KeyPath& keys);
    void OnTick(core::LocalDateTime now);
    void WriteGroups(BotGroups groups);
    void DressBots(std::int32_t activityId, std::vector<BotData>& bots);
    const ZurBotInterface::Gen::IZurBotInterfaceConfig* Config() const;
    std::map<std::int32_t, BotConfig> BotConfigs() const;
    std::map<std::int32_t, ZurBotInterface::BotGroupConfig> GroupConfigs() const;

    std::set<std::string> _oldFakeUserIds;
    std::map<std::int32_t, std::shared_ptr<IBotInterface>> _botInterfaces;
    std::vector<std::function<void()>> _cancelActionList;
    std::map<std::int32_t, BotInputData> _botInputDic;
    std::vector<std::string> requestActivityIdList;
    bool _requestWaiting = false;
    bool _loggedNoActBus = false;
    GrandTickTimer::TickCallback _tick;
    std::shared_ptr<RuvelData::IDataObserver> _botUpdateData;
    RuvelData::OnDataObserver _botSetObserver;
    engine::Ref<BotService> _service;
};

// The module's service: every operation goes to the logic of the same view asset.
class IBotService {
public:
    virtual ~IBotService() = default;
    virtual void Init(std::int32_t activityId) = 0;
    virtual void InitBots(std::int32_t activityId, std::int32_t ltStartCount, std::int32_t targetCupNumber,
                          std::shared_ptr<IBotInterface> botInterface) = 0;
    virtual void CreateBots(std::int32_t activityId, std::int32_t ltStartCount, std::int32_t targetItemNumber,
                            std::shared_ptr<IBotInterface> botInterface) = 0;
    virtual std::vector<BotData> GetBots(std::int32_t activityId) = 0;
    virtual void ClearBots(std::int32_t activityId) = 0;
    virtual void SetActivated(std::int32_t activityId, bool isActivated) = 0;
};

class BotService final : public engine::Behaviour, public IBotService {
public:
    static constexpr const char* ComponentName = "BotService";
    // The logic of the same view asset.
    BotDataLogic* dataLogic = nullptr;

    void Awake() override {
        if (!dataLogic) dataLogic = GetComponent<BotDataLogic>();
    }

    void Init(std::int32_t activityId) override {
        if (dataLogic) dataLogic->RequestBotFakeUsers(activityId);
    }
    void InitBots(std::int32_t activityId, std::int32_t ltStartCount, std::int32_t targetCupNumber,
                  std::shared_ptr<IBotInterface> botInterface) override {
        if (dataLogic)
            dataLogic->InitBots(activityId, ltStartCount, targetCupNumber, std::move(botInterface));
    }
    void CreateBots(std::int32_t activityId, std::int32_t ltStartCount, std::int32_t targetItemNumber,
                    std::shared_ptr<IBotInterface> botInterface) override {
        if (dataLogic)
            dataLogic->CreateBots(activityId, ltStartCount, targetItemNumber, std::move(botInterface));
    }
    std::vector<BotData> GetBots(std::int32_t activityId) override {
        return dataLogic ? dataLogic->GetBots(activityId) : std::vector<BotData>{};
    }
    void ClearBots(std::int32_t activityId) override {
        if (dataLogic) dataLogic->ClearBots(activityId);
    }
    void SetActivated(std::int32_t activityId, bool isActivated) override {
        if (dataLogic) dataLogic->SetActivated(activityId, isActivated);
    }
};

// Registers BotDataLogic and BotService for view assets.
void RegisterBotComponents();

}  // namespace ZurActivityBot
