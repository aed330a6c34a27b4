/*
 * Runs the card module's real saver and data systems against fakes that tests steer through one
 * World. A test fills tables and assets, calls Open to build the objects, then acts through the
 * accessors and reads back what the fakes recorded. World::Current must point at a live World
 * before a fake is used, and it must outlive the engine's objects. The server log and the random
 * source are global, so the fixture resets them around each test. Text, Int and Keys read the
 * recorded event parameters.
 */
#pragma once
// The card module on fakes of its host: an in-memory attribute store and reward API, card tables
// set by each test, and a sink that keeps the analytics events. The fakes read one shared world,
// so they may be added by the module itself (as its open does) or by the fixture.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cards/i_card_config.h"
#include "cards/logic/card_const.h"
#include "cards/logic/card_data_manage_system.h"
#include "cards/logic/card_data_query_system.h"
#include "cards/logic/card_data_saver.h"
#include "cards/logic/card_pack_reward_system.h"
#include "cards/logic/card_report_system.h"
#include "cards/logic/card_user_event_system.h"
#include "cards/logic/data_system_entry.h"
#include "core/logic/object.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "modules/host/i_tile_reward.h"
#include "modules/host/owned_callbacks.h"
#include "modules/host/tile_host_apis.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "testing/log_capture.h"

namespace cardtest {

using Corvane::Config::ConfigCardBookRawMeta;
using Corvane::Config::ConfigCardDropWeightRawMeta;
using Corvane::Config::ConfigCardRawMeta;

struct Event {
    std::string name;
    Logic::Dictionary param;
};

// Everything the fakes read and write.
struct World {
    // Counts by asset id. An id without an entry counts as 0, and nothing stops a count from going
    // below 0.
    std::map<std::int32_t, std::int32_t> assets;
    std::map<std::string, std::string> bytes;
    std::vector<std::string> saves;         // keys, in order
    std::vector<std::string> assetChanges;  // "id count reason"
    std::vector<std::string> grants;        // "reward reason"
    std::int32_t level = 1;
    std::int32_t levelAfterGrant = 0;  // a grant that levels the player up, when set
    ZurCard::IConfig::Rows<ConfigCardRawMeta> cards;
    ZurCard::IConfig::Rows<ConfigCardBookRawMeta> books;
    ZurCard::IConfig::Rows<ConfigCardDropWeightRawMeta> weights;
    // Cards per pack by pack id; a pack without an entry gives 0 cards.
    std::map<std::int32_t, std::int32_t> targetCounts;
    // High by default, so a test that wants the blue star exchange to come due lowers it, as to
    // 50.
    std::int32_t exchangeCount = 99999;
    std::string exchangeReward;
    // The host reads one "id_count" item as a single reward, when set.
    bool singleRewards = false;
    std::vector<std::string> bookRewardPopups;  // "reward book", in order
    std::vector<Event> events;
    Corvane::Launch::Modules::OwnedCallbacks<ZurTile::LevelChangeAction> levelActions;

    // Returns the pointer by reference so that a fixture can assign it. As an inline function's
    // static, it is one pointer for the whole test program, whichever source includes this header.
    static World*& Current() {
        static World* world = nullptr;
        return world;
    }
    std::int32_t Held(std::int32_t id) const {
        auto found = assets.find(id);
        return found == assets.end() ? 0 : found->second;
    }
    // The events of one name, in order.
    std::vector<Logic::Dictionary> Sent(const std::string& name) const {
        std::vector<Logic::Dictionary> out;
        for (const auto& e : events)
            if (e.name == name) out.push_back(e.param);
        return out;
    }
};

// Dereferences without a check, so a fixture has to set Current first.
inline World& TheWorld() {
    return *World::Current();
}

class FakeDurnel final : public engine::Behaviour, public ZurTile::ITileDurnel {
public:
    void SaveBytes(const std::string& key, const std::string& bytes) override {
        TheWorld().bytes[key] = bytes;
        TheWorld().saves.push_back(key);
    }
    // An unsaved key gives nullopt, which differs from a key saved with empty bytes.
    std::optional<std::string> LoadBytes(const std::string& key) override {
        auto found = TheWorld().bytes.find(key);
        if (found == TheWorld().bytes.end()) return std::nullopt;
        return found->second;
    }
    std::int32_t GetAssetCount(ZurTile::AssetEnum asset) override {
        return TheWorld().Held(static_cast<std::int32_t>(asset));
    }
    void ChangeAssetByCount(ZurTile::AssetEnum asset, std::int32_t count,
                            const std::string& reason) override {
        const auto id = static_cast<std::int32_t>(asset);
        // The count is signed, so spending is a negative change: -1 on an asset held at 3 leaves 2
        // and is logged with its minus sign.
        TheWorld().assets[id] += count;
        TheWorld().assetChanges.push_back(std::to_string(id) + " " + std::to_string(count) + " " + reason);
    }
    // "id_count" items joined by ";", after an optional box id and "|".
    void GainRewardAndReport(const std::string& rewardStr, const std::string& reason) override {
        // Logged whole, before parsing, so the list keeps the box prefix and also rewards whose
        // items add nothing.
        TheWorld().grants.push_back(rewardStr + " " + reason);
        // Without "|" the text is taken from its start. "5|100_10;1001_2" leaves "100_10;1001_2",
        // which adds 10 to asset 100 and 2 to asset 1001.
        std::string items =
            rewardStr.substr(rewardStr.find('|') == std::string::npos ? 0 : rewardStr.find('|') + 1);
        std::stringstream in(items);
        std::string item;
        while (std::getline(in, item, ';')) {
            const auto underscore = item.find('_');
            // Pieces without "_" are skipped, such as an empty one between two semicolons. Text
            // that is not a number beside the "_" would make stoi throw.
            if (underscore == std::string::npos) continue;
            TheWorld().assets[std::stoi(item.substr(0, underscore))] +=
                std::stoi(item.substr(underscore + 1));
        }
        // Applied after the assets, and only the number changes: the registered level actions are
        // not run here.
        if (TheWorld().levelAfterGrant) TheWorld().level = TheWorld().levelAfterGrant;
    }
    void UseProp(std::int32_t, const std::string&, const std::string&) override {}
    void AddObserver(ZurTile::AssetEnum, ZurTile::AssetObserver) override {}
    void RemoveObserver(ZurTile::AssetEnum, const ZurTile::AssetObserver&) override {}
    std::int32_t GetCurrentLevel() override { return TheWorld().level; }
    void OnLevelChange(ZurTile::LevelChangeAction action, engine::Component* owner) override {
        // Kept in the world with its owner, so a test can fire level changes itself.
        TheWorld().levelActions.Add(std::move(action), owner);
    }
    void OffLevelChange(const ZurTile::LevelChangeAction& action) override {
        TheWorld().levelActions.RemoveFirst(action);
    }
    std::int32_t GetLevelCost() override { return 0; }
    std::map<std::int32_t, std::int32_t> GetLevelCostDict() override { return {}; }
};

class FakeReward final : public engine::Component, public ZurTile::ITileReward {
public:
    bool IsSingleReward(const std::string& reward, std::int32_t& assetId, std::int32_t& count) override {
        // Both outputs are cleared first, so a caller that gets false sees 0 and 0, not old
        // values.
        assetId = 0;
        count = 0;
        const auto underscore = reward.find('_');
        // With singleRewards set, "1003_2" gives asset 1003 and count 2, while "1003_2;100_5" is
        // refused for its ";" and a boxed reward for its "|".
        if (!TheWorld().singleRewards || underscore == std::string::npos ||
            reward.find_first_of(";|") != std::string::npos)
            return false;
        assetId = std::stoi(reward.substr(0, underscore));
        count = std::stoi(reward.substr(underscore + 1));
        return true;
    }
    // Tapped and closed at once.
    void ShowCardBookRewardPopup(const std::string& reward, const std::string& book,
                                 std::function<void()> onTap, std::function<void()> onClose) override {
        // Recorded before the callbacks run, so a popup opened from one of them comes later in the
        // list. Both callbacks finish before this call returns, tap first.
        TheWorld().bookRewardPopups.push_back(reward + " " + book);
        if (onTap) onTap();
        if (onClose) onClose();
    }
    ArtTile::ArtRewardView::Def::RewardData GetRewardData(const std::string&) override { return {}; }
    // As the host: a reward of several items has the type 999.
    ArtReward::Def::RewardData GetArtRewardData(const std::string& reward) override {
        // Several items read as a box; one "type_count" as that item with its count.
        ArtReward::Def::RewardData data;
        if (reward.find(';') != std::string::npos) {
            data.Type = 999;
            return data;
        }
        char sep = 0;
        std::int64_t count = 0;
        std::istringstream in(reward);
        // "100_10" gives type 100 and count 10. "100" alone still sets the type, but the count is
        // missing, so Info keeps its default.
        if (in >> data.Type >> sep >> count && sep == '_') data.Info = ArtReward::Def::CurrencyInfo{count};
        return data;
    }
};

// Holds no rows of its own: lookups scan the world's current rows, so a test may add to the tables
// after the module is open. Switch, start level, exchange pack and pack ids are fixed here.
class TableConfig final : public engine::Component, public ZurCard::IConfig {
public:
    Rows<ConfigCardRawMeta> CardRawMetas() const override { return TheWorld().cards; }
    Rows<ConfigCardBookRawMeta> CardBookRawMetas() const override { return TheWorld().books; }
    Rows<ConfigCardDropWeightRawMeta> CardDropWeightRawMetas() const override { return TheWorld().weights; }
    bool CardCollectionSwitch() const override { return true; }
    std::int32_t CardCollectionStartLevel() const override { return 10; }
    std::string CardCollectionExchangeReward() const override { return ""; }
    std::int32_t BlueStarExchangeCount() const override { return TheWorld().exchangeCount; }
    std::string BlueStarExchangeRewardStr() const override { return TheWorld().exchangeReward; }
    std::int32_t BlueStarExchangeCardPackId() const override { return 1003; }
    std::int32_t CardPackTargetCount(std::int32_t cardPackId) const override {
        auto found = TheWorld().targetCounts.find(cardPackId);
        return found == TheWorld().targetCounts.end() ? 0 : found->second;
    }
    std::shared_ptr<const ConfigCardRawMeta> CardRawMeta(std::int32_t cardId) const override {
        // The first row with the id wins, and an unknown id gives null, which callers must handle.
        for (const auto& row : TheWorld().cards)
            if (row->CardId == cardId) return row;
        return nullptr;
    }
    std::shared_ptr<const ConfigCardBookRawMeta> CardBookRawMeta(std::int32_t cardBookId) const override {
        for (const auto& row : TheWorld().books)
            if (row->CardBookId == cardBookId) return row;
        return nullptr;
    }
    Rows<ConfigCardRawMeta> CardRawMetasWithBookId(std::int32_t cardBookId) const override {
        Rows<ConfigCardRawMeta> rows;
        // Keeps table order and does not sort by Order; a book without cards gives an empty list.
        for (const auto& row : TheWorld().cards)
            if (row->CardBookId == cardBookId) rows.push_back(row);
        return rows;
    }
    const std::vector<std::int32_t>& AllCardPackIds() const override {
        // Static because the method returns a reference, which has to outlive the call.
        static const std::vector<std::int32_t> ids{1001, 1002, 1003};
        return ids;
    }
};

class RecordingSink final : public Infrastructure::ServerLogs::IServerLog {
public:
    void DoLog(int platform, const std::string& eventName, Logic::Dictionary& param) override {
        EXPECT_EQ(platform, Infrastructure::ServerLogs::ES) << eventName << " goes to the log collector only";
        TheWorld().events.push_back({eventName, param});
    }
    void DoLog(int platform, const std::string& eventName, float, Logic::Dictionary& param) override {
        // Drops the float value, so tests see the same name and parameters for both overloads.
        DoLog(platform, eventName, param);
    }
};

// Owns the world, the engine and the module for one test. Rows and world fields are set first,
// Open builds the module, and a second Open after destroying it plays the next start on the same
// saved bytes.
class CardTest : public ::testing::Test {
public:
    CardTest() {
        // The members exist before this body runs, so the address is valid, but the fakes can be
        // used only from here on.
        World::Current() = &world;
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<RecordingSink>());
        // A fixed seed makes card draws repeat from run to run.
        engine::Random::InitState(7);
    }
    ~CardTest() override {
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        engine::Random::SetSource(nullptr);
        // The world stays current: the engine's objects go after this body and may still ask.
    }

    // Table rows.
    void Book(std::int32_t id, std::int32_t unlockLevel, std::string reward = "100_10",
              std::int32_t difficulty = 100, std::int32_t order = 0) {
        auto row = std::make_shared<ConfigCardBookRawMeta>();
        row->CardBookId = id;
        // 0 means "same as the id", so an order of 0 cannot be asked for.
        row->Order = order ? order : id;
        row->NameId = 500 + id;
        row->Icon = "book_" + std::to_string(id) + ".png";
        row->UnlockLevel = unlockLevel;
        row->CompleteReward = std::move(reward);
        row->CollectDifficulty = difficulty;
        world.books.push_back(row);
    }
    void Card(std::int32_t id, std::int32_t book, std::int32_t blueStars = 1, std::int32_t order = 0) {
        auto row = std::make_shared<ConfigCardRawMeta>();
        row->CardId = id;
        row->CardBookId = book;
        row->StarLevel = 1;
        row->NameId = 600 + id;
        row->Icon = "card_" + std::to_string(id) + ".png";
        row->Order = order ? order : id;
        row->ExchangeBlueStar = blueStars;
        world.cards.push_back(row);
    }
    void Weight(std::int32_t pack, std::int32_t card, std::int32_t weight) {
        auto row = std::make_shared<ConfigCardDropWeightRawMeta>();
        // Ids follow the row count: the first row gets 1, the third 3.
        row->Id = static_cast<std::int32_t>(world.weights.size()) + 1;
        row->CardPackId = pack;
        row->CardId = card;
        row->DropWeight = weight;
        world.weights.push_back(row);
    }

    // The module's objects with the fakes, the loaded saver and the data systems.
    ZurCard::IDataSystemEntry& Open() {
        // Also replaces the pointers of an earlier Open, so references taken from the old entry or
        // saver must not be used afterwards.
        module = engine::GameObject::Create("ZurCard");
        auto* configGo = engine::GameObject::Create("Config", module);
        auto* dependenceGo = engine::GameObject::Create("Dependence", module);
        dataGo = engine::GameObject::Create("DataLogic", module);
        configGo->AddComponent<TableConfig>();
        durnel = dependenceGo->AddComponent<FakeDurnel>();
        dependenceGo->AddComponent<FakeReward>();
        // Comes after the fakes because Init is handed functions that go through durnel.
        saver = dataGo->AddComponent<ZurCard::DataSystem::CardDataSaver>();
        saver->Init(
            [this](const std::string& key) { return durnel->LoadBytes(key); },
            [this](const std::string& key, const std::string& bytes) { durnel->SaveBytes(key, bytes); });
        // Built last, over objects that already have their components. The former entry is
        // released only once the new one exists.
        entry = std::make_unique<ZurCard::DataSystem::DataSystemEntry>(*configGo, *dependenceGo, *dataGo);
        return *entry;
    }
    // The accessors below need Open first: entry and saver are null until then.
    ZurCard::DataSystem::CardDataManageSystem& Manage() { return *entry->DataManageSystem(); }
    ZurCard::DataSystem::CardUserEventSystem& Events() { return *entry->UserEventSystem(); }
    ZurCard::DataSystem::CardPackRewardSystem& Packs() { return *entry->PackRewardSystem(); }
    ZurCard::DataSystem::CardDataQuerySystem& Query() { return *entry->QuerySystem(); }
    // Gives direct write access to the record, past the manage system, so a test can set states
    // that play would reach only step by step.
    ZurCard::Meta::UserMeta::UserMeta& Record() { return saver->Record(); }
    std::int32_t Count(std::int32_t card) { return Query().GetCard(card).Count(); }

    // Declared before the engine so that it is destroyed after it; objects torn down with the
    // engine can still reach it. The entry, declared last, goes first.
    World world;
    corvane::testing::LogCapture log;
    engine::Engine engine;
    engine::GameObject* module = nullptr;
    engine::GameObject* dataGo = nullptr;
    FakeDurnel* durnel = nullptr;
    ZurCard::DataSystem::CardDataSaver* saver = nullptr;
    std::unique_ptr<ZurCard::DataSystem::DataSystemEntry> entry;
};

// A missing key or a value of another type gives a marker, so neither passes for an empty text.
inline std::string Text(const Logic::Dictionary& param, const std::string& key) {
    const auto* text = param.Get(key).As<std::string>();
    return text ? *text : "<not a text>";
}

// Returns -999 for a missing or non-integer value, so a check against 0 fails when the key is
// absent.
inline std::int32_t Int(const Logic::Dictionary& param, const std::string& key) {
    const auto* value = param.Get(key).As<std::int32_t>();
    return value ? *value : -999;
}

// The first `count` keys, in order (the log collector appends its common fields after them).
inline std::vector<std::string> Keys(const Logic::Dictionary& param, std::size_t count) {
    std::vector<std::string> keys;
    for (const auto& entry : param)
        if (keys.size() < count) keys.push_back(entry.key);
    return keys;
}

}  // namespace cardtest
