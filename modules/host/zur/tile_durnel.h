#pragma once
// The attribute-store API the card and race statistics modules add to their own objects: the
// host's TileDurnel, made when the component starts and gone with it, so its store observer of
// "level.current_level" never outlives the module that owns it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "modules/host/tile_durnel.h"

namespace Corvane::Launch::Modules::Zur {

class TileDurnel final : public engine::Behaviour, public ZurTile::ITileDurnel {
public:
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

    // Whether the store observer is registered (tests).
    bool Observing() const { return inner_ != nullptr; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Made at start, or at a call before it.
    Modules::TileDurnel& Inner();

    std::unique_ptr<Modules::TileDurnel> inner_;
};

}  // namespace Corvane::Launch::Modules::Zur
