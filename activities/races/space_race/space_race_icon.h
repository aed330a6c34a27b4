#pragma once
// The Space Race's home entrance icon, an icon plug-in on its own object under the bootstrap root: shown from
// the race's start level while a loop runs; its text tells the player's cups against the requirement (or
// "Start" while joinable); a tap while joinable opens the start popup, otherwise the rank popup. Main thread
// only. The icon's looks and effects are SpaceRaceIconViewEx's.
#include <functional>
#include <string>

#include "core/timer/local_date_time.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"

namespace engine {
class GameObject;
}

namespace ActivitySpaceRace {

class SpaceRaceIconViewEx;

class SpaceRaceIconPlugin final : public engine::Behaviour,
                                  public ArtTile::Outlet::IArtTileHomeActivityIconPlugin {
public:
    static constexpr const char* ModuleObjectName = "ZurActivitySpaceRaceEntrance";
    static constexpr const char* IconAddress =
        "Packages/art.space.race.activity/Assets/Art/SpaceRaceIcon.view";

    std::int32_t ActivityId() const override;
    std::string Title() const override { return "SpaceRace"; }
    ArtTile::Outlet::ArtTileHomeActivityLocation Location() const override {
        return ArtTile::Outlet::ArtTileHomeActivityLocation::Left;
    }
    std::int32_t LocationIndex() const override { return 0; }
    bool ActivityEnabled() const override;
    void CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                          engine::GameObject* parent) override;
    void UpdateGameObject(engine::GameObject* viewGameObject) override;
    std::function<void()> ActiveChangeHandler() const override { return activeChange_; }
    void SetActiveChangeHandler(std::function<void()> handler) override {
        activeChange_ = std::move(handler);
    }

    // The icon's text for the race as it stands.
    static std::string StatusText();
    static void IconPressed();
    void TimerTick(core::LocalDateTime now);
    // The rank and cups the icon showed last; -1 before the first showing.
    std::int32_t LastRank() const { return _lastRank; }
    std::int32_t LastTipNum() const { return _lastTipNum; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The rank-up or rank-down effect on taking or losing the lead, the tip after a lost level.
    void UpdateUiAnimation(SpaceRaceIconViewEx& view);

    std::function<void()> activeChange_;
    std::int32_t _lastRank = -1;
    std::int32_t _lastTipNum = -1;
    engine::Ref<engine::GameObject> icon_;
    bool wasEnabled_ = false;
};

void RegisterSpaceRaceIcon();

}  // namespace ActivitySpaceRace
