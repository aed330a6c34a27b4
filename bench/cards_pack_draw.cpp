// One card pack's draw on tables the size the game ships (four books, thirty cards, every card in
// the pack's weights): the candidate list at the player's level and six cards drawn and granted
// into the record, with the heap allocations of each pack.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "alloc_counter.h"
#include "cards/i_card_config.h"
#include "cards/logic/card_data_saver.h"
#include "cards/logic/card_pack_reward_system.h"
#include "cards/logic/data_system_entry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "modules/host/i_tile_reward.h"
#include "modules/host/tile_host_apis.h"

namespace {

using Corvane::Config::ConfigCardBookRawMeta;
using Corvane::Config::ConfigCardDropWeightRawMeta;
using Corvane::Config::ConfigCardRawMeta;

// Measures drawing and granting one pack of six cards, along with the heap allocations it takes.
// Three components answer what the card logic asks of the game: one keeps asset counts in a map
// and discards saves, one returns empty reward data, and one builds the card tables in memory. The
// benchmark attaches them to game objects, builds the card data entry from those objects, then for
// each pack fills a weight list and draws from it. The card record lives outside the timed loop,
// so cards granted by one pack are still there for the next.
class Durnel final : public engine::Component, public ZurTile::ITileDurnel {
public:
    void SaveBytes(const std::string&, const std::string&) override {}
    std::optional<std::string> LoadBytes(const std::string&) override { return std::nullopt; }
    // Indexing the map inserts a missing asset with a count of 0, so an asset that was never
    // granted reads as 0. That first insertion allocates; later reads of the same asset do not.
    std::int32_t GetAssetCount(ZurTile::AssetEnum asset) override { return assets[static_cast<int>(asset)]; }
    void ChangeAssetByCount(ZurTile::AssetEnum asset, std::int32_t count, const std::string&) override {
        assets[static_cast<int>(asset)] += count;
    }
    void GainRewardAndReport(const std::string&, const std::string&) override {}
    void UseProp(std::int32_t, const std::string&, const std::string&) override {}
    void AddObserver(ZurTile::AssetEnum, ZurTile::AssetObserver) override {}
    void RemoveObserver(ZurTile::AssetEnum, const ZurTile::AssetObserver&) override {}
    // The same level as the benchmark passes to the draw; keep the two equal.
    std::int32_t GetCurrentLevel() override { return 80; }
    void OnLevelChange(ZurTile::LevelChangeAction, engine::Component*) override {}
    void OffLevelChange(const ZurTile::LevelChangeAction&) override {}
    std::int32_t GetLevelCost() override { return 0; }
    std::map<std::int32_t, std::int32_t> GetLevelCostDict() override { return {}; }
    std::map<int, int> assets;
};

class Reward final : public engine::Component, public ZurTile::ITileReward {
public:
    bool IsSingleReward(const std::string&, std::int32_t&, std::int32_t&) override { return false; }
    void ShowCardBookRewardPopup(const std::string&, const std::string&, std::function<void()>,
                                 std::function<void()>) override {}
    ArtTile::ArtRewardView::Def::RewardData GetRewardData(const std::string&) override { return {}; }
    ArtReward::Def::RewardData GetArtRewardData(const std::string&) override { return {}; }
};

class Tables final : public engine::Component, public ZurCard::IConfig {
public:
    // Builds 30 cards: six each in books 1 and 2, nine each in books 3 and 4. The books unlock at
    // levels 1, 21, 41 and 61, so level 80 is past all four. A card id is the book times 100 plus
    // the position, so book 3 runs from 301 to 309, and ids stay unique while a book has fewer
    // than 100 cards.
    Tables() {
        for (int book = 1; book <= 4; ++book) {
            auto row = std::make_shared<ConfigCardBookRawMeta>();
            row->CardBookId = book;
            row->UnlockLevel = book * 20 - 19;
            row->CollectDifficulty = book == 2 ? 80 : 100;
            books.push_back(row);
            for (int c = 1; c <= (book < 3 ? 6 : 9); ++c) {
                auto card = std::make_shared<ConfigCardRawMeta>();
                card->CardId = book * 100 + c;
                card->CardBookId = book;
                card->ExchangeBlueStar = 1;
                cards.push_back(card);
                auto weight = std::make_shared<ConfigCardDropWeightRawMeta>();
                weight->CardPackId = 1003;
                weight->CardId = card->CardId;
                // Weights run from 11 for a book's first card to 19 for a ninth, so the candidates
                // are not equally weighted.
                weight->DropWeight = 10 + c;
                weights.push_back(weight);
            }
        }
    }
    // Returned by value: the caller gets its own list, while the rows in it stay shared with this
    // object. A copy made while a pack is drawn counts towards that pack's allocations.
    Rows<ConfigCardRawMeta> CardRawMetas() const override { return cards; }
    Rows<ConfigCardBookRawMeta> CardBookRawMetas() const override { return books; }
    Rows<ConfigCardDropWeightRawMeta> CardDropWeightRawMetas() const override { return weights; }
    bool CardCollectionSwitch() const override { return true; }
    std::int32_t CardCollectionStartLevel() const override { return 1; }
    std::string CardCollectionExchangeReward() const override { return ""; }
    std::int32_t BlueStarExchangeCount() const override { return 50; }
    std::string BlueStarExchangeRewardStr() const override { return ""; }
    std::int32_t BlueStarExchangeCardPackId() const override { return 1003; }
    std::int32_t CardPackTargetCount(std::int32_t) const override { return 6; }
    // A scan in table order, giving null for an unknown id.
    std::shared_ptr<const ConfigCardRawMeta> CardRawMeta(std::int32_t id) const override {
        for (const auto& row : cards)
            if (row->CardId == id) return row;
        return nullptr;
    }
    std::shared_ptr<const ConfigCardBookRawMeta> CardBookRawMeta(std::int32_t id) const override {
        for (const auto& row : books)
            if (row->CardBookId == id) return row;
        return nullptr;
    }
    // Builds a new list on each call, in table order; an unknown book gives an empty one.
    Rows<ConfigCardRawMeta> CardRawMetasWithBookId(std::int32_t id) const override {
        Rows<ConfigCardRawMeta> rows;
        for (const auto& row : cards)
            if (row->CardBookId == id) rows.push_back(row);
        return rows;
    }
    // Static because a reference is returned and must stay valid after the call. Of these three
    // packs, only 1003 has weights in the tables.
    const std::vector<std::int32_t>& AllCardPackIds() const override {
        static const std::vector<std::int32_t> ids{1001, 1002, 1003};
        return ids;
    }
    Rows<ConfigCardRawMeta> cards;
    Rows<ConfigCardBookRawMeta> books;
    Rows<ConfigCardDropWeightRawMeta> weights;
};

void BM_CardPackDrawOfSixFromThirty(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    engine::Engine engine;
    // A fixed seed, so that runs start from the same random state.
    engine::Random::InitState(3);
    auto* module = engine::GameObject::Create("ZurCard");
    auto* config = engine::GameObject::Create("Config", module);
    auto* dependence = engine::GameObject::Create("Dependence", module);
    auto* data = engine::GameObject::Create("DataLogic", module);
    // The entry below receives the objects, not the components, so the components are attached
    // before it is built.
    config->AddComponent<Tables>();
    dependence->AddComponent<Durnel>();
    dependence->AddComponent<Reward>();
    data->AddComponent<ZurCard::DataSystem::CardDataSaver>()->Init({}, {});
    ZurCard::DataSystem::DataSystemEntry entry(*config, *dependence, *data);
    auto& packs = *entry.PackRewardSystem();
    // Declared outside the loop so that one list object serves every pack and memory it already
    // holds can be used again.
    ZurCard::DataSystem::CardPackRewardSystem::CardWeightList list;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load();
        // A new reward for each pack, so its items do not pile up over the iterations. It is
        // created after the counter is read, so its own allocations are included.
        ZurCard::Meta::OtherMeta::CardPackReward reward(1003, 80, 1);
        // Must come before the grant, which draws from this list.
        packs.SetCardWeightList(list, 80, 1003);
        packs.SendCardPackReward(reward, list, 6, "bench");
        benchmark::DoNotOptimize(reward.Items.data());
        allocations += g_allocations.load() - before;
    }
    // Divides the sum by the iterations: 5000 allocations over 100 packs would show as 50.
    state.counters["allocs/pack"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CardPackDrawOfSixFromThirty);

}  // namespace

BENCHMARK_MAIN();
