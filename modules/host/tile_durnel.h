#pragma once
// The game's ITileDurnel: module records in the player state's key-value bytes, assets through
// the user-asset facade and the named actions, the current level and the level costs.
//
// Module asset ids count only when the store's AssetEnum defines the same number; the others
// (the module-only triple_* ids) answer 0 and change nothing. Main thread only.
//
// Zur::TileDurnel is the same API as a component the card and race statistics modules add to
// their own objects: it observes "level.current_level" from its start (or its first level
// callback) until it is destroyed, so the observer never outlives the module that owns it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "modules/host/owned_callbacks.h"
#include "modules/host/tile_host_apis.h"
#include "state/store/asset_enum.h"
#include "state/store/attr_value.h"

namespace Corvane::Launch::Modules {

class TileDurnel : public ZurTile::ITileDurnel {
public:
    static constexpr const char* LevelKeyPath = "level.current_level";

    // Observes "level.current_level" until destroyed.
    TileDurnel();
    ~TileDurnel() override;
    TileDurnel(const TileDurnel&) = delete;
    TileDurnel& operator=(const TileDurnel&) = delete;

    // The store's id of a module id; none for an id the store does not define.
    static std::optional<ServerData::Actions::AssetEnum> ToGameAsset(ZurTile::AssetEnum assetEnum);

    void SaveBytes(const std::string& key, const std::string& bytes) override;
    std::optional<std::string> LoadBytes(const std::string& key) override;
    std::int32_t GetAssetCount(ZurTile::AssetEnum assetEnum) override;
    void ChangeAssetByCount(ZurTile::AssetEnum assetEnum, std::int32_t count,
                            const std::string& reason) override;
    void GainRewardAndReport(const std::string& rewardStr, const std::string& reason) override;
    void UseProp(std::int32_t propId, const std::string& reason, const std::string& actionName) override;
    void AddObserver(ZurTile::AssetEnum assetEnum, ZurTile::AssetObserver observer) override;
    void RemoveObserver(ZurTile::AssetEnum assetEnum, const ZurTile::AssetObserver& observer) override;
    std::int32_t GetCurrentLevel() override;
    void OnLevelChange(ZurTile::LevelChangeAction action, engine::Component* owner = nullptr) override;
    void OffLevelChange(const ZurTile::LevelChangeAction& action) override;
    std::int32_t GetLevelCost() override;
    std::map<std::int32_t, std::int32_t> GetLevelCostDict() override;

    // Level callbacks of live owners (tests, diagnostics).
    std::size_t LevelChangeCount() { return levelChangeAction_.Count(); }
    // Whether the store observer is registered.
    bool Observing() const { return observing_; }

protected:
    struct NotYet {};
    // Observes from Observe() on.
    explicit TileDurnel(NotYet) {}
    void Observe();
    // Removes the observer and forgets the level callbacks.
    void StopObserving();

private:
    void OnLevelPath(const std::string& keyPath, const std::string& changedBy,
                     const Infrastructure::Durnel::Attr::AttrValue& from,
                     const Infrastructure::Durnel::Attr::AttrValue& to);

    OwnedCallbacks<ZurTile::LevelChangeAction> levelChangeAction_;
    bool observing_ = false;
};

namespace Zur {

class TileDurnel final : public engine::Behaviour, public Modules::TileDurnel {
public:
    TileDurnel() : Modules::TileDurnel(NotYet{}) {}

    void OnLevelChange(ZurTile::LevelChangeAction action, engine::Component* owner = nullptr) override;

protected:
    void Start() override { Observe(); }
    void OnDestroy() override { StopObserving(); }
};

}  // namespace Zur

}  // namespace Corvane::Launch::Modules
