#pragma once
// The piggy bank module ZurActivityPiggyBank: its record in the module data of
// "zur.activity.piggy.bank.interface" and the components that apply the rules of
// piggy_bank_rules.h: the tile controller (won levels fill the bank, a level entered from home
// drops the pending fly-in, the start-up trim), the data service, the automatic-popup rule
// bookkeeping and the one-time migration. The module asset "Home" and the home plug-ins are in
// piggy_bank_home.h. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/data_context.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/act/i_zur_act_service.h"
#include "shop/offers/piggy_bank/piggy_bank_rules.h"

namespace ZurActivityPiggyBank {

// The record in the module data; writes go through the data subtree, so its observers hear them.
class PiggyBankStore {
public:
    PiggyBankStore() = delete;
    static PiggyBankRecord Read();
    // Writes the fields that differ from `before`, in the record's field order.
    static void Write(const PiggyBankRecord& before, const PiggyBankRecord& after,
                      const RuvelData::DataContextPtr& context);
    // The game's config under the bootstrap root, else the package's default.
    static const Config* GetConfig();
    // Applies `rule` to the stored record.
    static void Apply(const std::function<PiggyBankRecord(PiggyBankRecord)>& rule,
                      const RuvelData::DataContextPtr& context);
};

class ActivityPiggyBankTileController final : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;
    static void Init();

private:
    std::vector<Zur::Unsubscribe> subscriptions_;
};

class IActivityPiggyBankDataService {
public:
    virtual ~IActivityPiggyBankDataService() = default;
    using Callback = std::function<void(std::exception_ptr error, const PiggyBankData& data)>;
    virtual engine::Routine GetPiggyBankData(Callback cb, std::shared_ptr<Zur::IZurContext> ctx) = 0;
};

// Its presence under the bootstrap root tells the strategy data that the module is loaded.
class ActivityPiggyBankDataService final : public engine::Behaviour, public IActivityPiggyBankDataService {
public:
    void Awake() override;
    void OnDestroy() override;
    engine::Routine GetPiggyBankData(Callback cb, std::shared_ptr<Zur::IZurContext> ctx) override;
};

class PiggyBankLuaRule final : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

private:
    Zur::Unsubscribe subscription_;
};

class DataMigrationPlugin final : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace ZurActivityPiggyBank
