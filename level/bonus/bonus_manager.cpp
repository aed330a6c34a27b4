/*
 * Keeps the pending bonuses in memory and mirrors the whole list, as base64 of a protobuf message,
 * into one string of the store. PrepareBonus pays a bonus that needs no animation, and merges or
 * appends any other before saving. The two bulk claims go through ClaimBonus, which saves the
 * shortened list, then drops the bonus from memory, then calls Pay. Init has to come first, since
 * it supplies the claimer and loads the stored list. Failures in storing, loading and paying are
 * logged and not passed on to the caller.
 */
#include "level/bonus/bonus_manager.h"

#include <google/protobuf/stubs/strutil.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/log/log_manager.h"
#include "level/bonus/bonus_info.pb.h"
#include "state/rules/request.h"

namespace Corvane::Home::BonusSystem {

namespace {

using Basic::Log::LogManager;

class PlayerStateBonusStore final : public IBonusStore {
public:
    std::string GetString(const std::string& key) override {
        return ServerData::Requests::Request::GetString(key);
    }
    void SetString(const std::string& key, const std::string& value) override {
        ServerData::Requests::Request::SetString(key, value);
    }
};

template <class Pairs>
void Write(const BonusSourceMap& from, Pairs& to) {
    // Entries go out in insertion order and Decode sets them in that order, so the first source,
    // which GetBonusStr reads, is the same after a restart.
    for (const auto& [key, value] : from) {
        auto* pair = to.Add();
        pair->set_key(key);
        pair->set_value(value);
    }
}

// NeedAnimation is not written, so a bonus read back reports false there; the claims look only at
// NeedAnimationWhenColdStart. An empty list gives an empty text, which Load takes as no list.
std::string Encode(const std::vector<std::shared_ptr<IBonusInfo>>& list) {
    Pb::BonusInfoList message;
    for (const auto& bonus : list) {
        auto* record = message.add_bonuses();
        Write(bonus->BonusMap(), *record->mutable_bonusmap());
        record->set_bonusflowaction(bonus->BonusFlowAction());
        record->set_bonusflowchance(bonus->BonusFlowChance());
        record->set_needanimationwhencoldstart(bonus->NeedAnimationWhenColdStart());
        for (const auto& [key, value] : bonus->ExtraInfo()) {
            auto* pair = record->add_extrainfo();
            pair->set_key(key);
            pair->set_value(value);
        }
    }
    std::string bytes;
    if (!message.SerializeToString(&bytes)) throw std::runtime_error("the bonus list did not serialise");
    std::string text;
    // Serialised bytes can hold zeros and other non-text values, so they are stored as base64.
    google::protobuf::Base64Escape(bytes, &text);
    return text;
}

std::vector<std::shared_ptr<IBonusInfo>> Decode(const std::string& text) {
    std::string bytes;
    if (!google::protobuf::Base64Unescape(text, &bytes))
        throw std::runtime_error("the bonus list is not base64");
    Pb::BonusInfoList message;
    if (!message.ParseFromString(bytes))
        throw std::runtime_error("the bonus list is not a bonus record list");
    std::vector<std::shared_ptr<IBonusInfo>> list;
    for (const auto& record : message.bonuses()) {
        auto bonus = std::make_shared<BonusInfo>();
        BonusSourceMap map;
        for (const auto& pair : record.bonusmap()) map.Set(pair.key(), pair.value());
        bonus->BonusMap(std::move(map));
        bonus->BonusFlowAction(record.bonusflowaction());
        bonus->BonusFlowChance(record.bonusflowchance());
        bonus->NeedAnimationWhenColdStart(record.needanimationwhencoldstart());
        ExtraInfoMap extra;
        for (const auto& pair : record.extrainfo()) extra[pair.key()] = pair.value();
        bonus->ExtraInfo(std::move(extra));
        list.push_back(std::move(bonus));
    }
    return list;
}

}  // namespace

void BonusManager::Init(std::unique_ptr<IBonusClaimer> claimer, std::unique_ptr<IBonusStore> store) {
    _claimer = std::move(claimer);
    store_ = std::move(store);
    // The store must be in place before loading; when it is null, this load makes Store() create
    // the one over the player state.
    Load();
}

IBonusStore& BonusManager::Store() {
    if (!store_) store_ = std::make_unique<PlayerStateBonusStore>();
    return *store_;
}

void BonusManager::PrepareBonus(std::shared_ptr<IBonusInfo> newBonus) {
    if (!newBonus) return;
    if (!newBonus->NeedAnimation()) {
        Pay(*newBonus);
        return;
    }
    // Both action and chance must match. A merge takes over only the reward texts: the older bonus
    // keeps its extra info and cold-start flag, and the caller's object does not enter the list.
    auto same = std::find_if(_bonusInfos.begin(), _bonusInfos.end(), [&newBonus](const auto& bonus) {
        return bonus->BonusFlowAction() == newBonus->BonusFlowAction() &&
               bonus->BonusFlowChance() == newBonus->BonusFlowChance();
    });
    if (same != _bonusInfos.end())
        (*same)->MergeBonusWithSameKey(*newBonus);
    else
        _bonusInfos.push_back(std::move(newBonus));
    Save(_bonusInfos);
}

std::shared_ptr<IBonusInfo> BonusManager::GetPreparedBonus(const std::string& action,
                                                           const std::string& chance) const {
    for (const auto& bonus : _bonusInfos)
        if (bonus->BonusFlowAction() == action && bonus->BonusFlowChance() == chance) return bonus;
    return nullptr;
}

void BonusManager::ClaimBonus(const std::shared_ptr<IBonusInfo>& bonusInfo) {
    // Matched by pointer, not by content, so a handle to a bonus already claimed, or merged into
    // another, finds nothing.
    auto found = std::find(_bonusInfos.begin(), _bonusInfos.end(), bonusInfo);
    if (!bonusInfo || found == _bonusInfos.end()) return;
    std::vector<std::shared_ptr<IBonusInfo>> rest = _bonusInfos;
    rest.erase(rest.begin() + (found - _bonusInfos.begin()));
    // Paid only once its removal is stored: the next save of the player state then holds the
    // removal and the assets together.
    if (!Save(rest)) return;
    // The argument may refer to an element of _bonusInfos itself, which the move below destroys;
    // this copy keeps the bonus alive for Pay.
    const std::shared_ptr<IBonusInfo> claimed = bonusInfo;
    _bonusInfos = std::move(rest);
    Pay(*claimed);
}

void BonusManager::ClaimAutoBonusWhenColdStart() {
    // ClaimBonus replaces _bonusInfos, so the loop runs over a copy.
    const auto list = _bonusInfos;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (!(*it)->NeedAnimationWhenColdStart()) ClaimBonus(*it);
}

void BonusManager::ForceClaimBonus(const std::string& chance) {
    const auto list = _bonusInfos;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->BonusFlowChance() == chance && !(*it)->NeedAnimationWhenColdStart()) ClaimBonus(*it);
}

void BonusManager::Pay(const IBonusInfo& bonus) {
    if (!_claimer) {
        LogManager::LogFatal("BonusClaimFail: no claimer", nullptr, "BonusManager", "P1");
        return;
    }
    // An exception from the claimer ends here, so the bulk claims go on to their next bonus.
    try {
        _claimer->DoClaimBonus(bonus);
    } catch (...) {
        LogManager::LogFatal("BonusClaimFail", std::current_exception(), "BonusManager", "P1");
    }
}

bool BonusManager::Save(const std::vector<std::shared_ptr<IBonusInfo>>& list) {
    try {
        Store().SetString(Key, Encode(list));
        return true;
    } catch (...) {
        LogManager::LogFatal("BonusSaveFail", std::current_exception(), "BonusManager", "P1");
        return false;
    }
}

void BonusManager::Load() {
    _bonusInfos.clear();
    try {
        const std::string text = Store().GetString(Key);
        if (!text.empty()) _bonusInfos = Decode(text);
    } catch (...) {
        LogManager::LogFatal("BonusLoadFail", std::current_exception(), "BonusManager", "P1");
        _bonusInfos.clear();
    }
}

}  // namespace Corvane::Home::BonusSystem
