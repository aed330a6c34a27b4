#pragma once
// The duel's home entrance icon, an icon plug-in on its own object under the bootstrap root:
// shown from the duel's start level while a loop runs; it tells "Start" while joinable, the time
// left while the duel runs and "!" while an ended duel holds its reward. A tap opens the main
// popup. Main thread only.
#include <functional>
#include <string>

#include "core/timer/local_date_time.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"

namespace engine {
class GameObject;
}

namespace ActivityBumperDuel {

class BumperDuelIconPlugin final : public engine::Behaviour,
                                   public ArtTile::Outlet::IArtTileHomeActivityIconPlugin {
public:
    static constexpr const char* ModuleObjectName = "ZurActivityBumperDuelEntrance";

    std::int32_t ActivityId() const override;
    std::string Title() const override { return "BumperDuel"; }
    ArtTile::Outlet::ArtTileHomeActivityLocation Location() const override {
        return ArtTile::Outlet::ArtTileHomeActivityLocation::Right;
    }
    std::int32_t LocationIndex() const override { return 1; }
    bool ActivityEnabled() const override;
    void CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                          engine::GameObject* parent) override;
    void UpdateGameObject(engine::GameObject* viewGameObject) override;
    std::function<void()> ActiveChangeHandler() const override { return activeChange_; }
    void SetActiveChangeHandler(std::function<void()> handler) override {
        activeChange_ = std::move(handler);
    }

    // The icon's text for the duel as it stands.
    static std::string StatusText();
    static void IconPressed();
    void TimerTick(core::LocalDateTime now);
    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::function<void()> activeChange_;
    engine::Ref<engine::GameObject> icon_;
    bool wasEnabled_ = false;
};

// Brings the shown icon up to date at once.
void RefreshBumperDuelIcon();
void RegisterBumperDuelIcon();

}  // namespace ActivityBumperDuel
