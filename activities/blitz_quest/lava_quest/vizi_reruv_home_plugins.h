#pragma once
// How the home screen reaches the lava race: three popup chances of the home flow (sign-up, a won
// step to see, a settled race), each opening the home logic script, and the entrance icon on the
// shared activity icon view: a countdown while enrolling or racing (with the step "n/7"), "Open"
// after a won race, "Finished" after a lost one or the loop's end; a tap opens the home logic
// script. Both stand on the event's module object under the bootstrap root. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "activities/client/activity_clock.h"
#include "core/timer/local_date_time.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "home/tile_art/icon_data.h"
#include "modules/strategy/art_tile_flow_chance_outlet.h"

namespace ActivityViziReruv {

inline constexpr const char* IconViewAssetName = "ArtViziReruvIcon.prefab";

// Whether the icon's art is on the device: packaged with the game, or downloaded.
bool IconArtReady();
// "Packages/art.lava.quest/<ui type>/Art/ArtViziReruvIcon.prefab".
std::string IconViewPath();

class ArtTileFlowChancePlugin final : public engine::Behaviour,
                                      public ArtTile::Outlet::IArtTileFlowChancePlugin {
public:
    static constexpr const char* SignUp = "ShowViziReruvSignUpPopup";
    static constexpr const char* Racing = "ShowViziReruvRacingPopup";
    static constexpr const char* Settling = "ShowViziReruvSettlingPopup";
    // The home flow asks on the main thread; a module whose data comes later answers false.
    static constexpr float CanShowWaitSeconds = 0.3f;

    std::string flowName;

    std::string FlowName() const override { return flowName; }
    bool NeedInteract() const override { return true; }
    bool CanShow() const override;
    void Show(std::function<void()> complete) override;

    // Answers once the module's data has loaded; ends without an answer while the icon's art is
    // not on the device.
    engine::Routine _CanShow(std::function<void(bool)> answer) const;

private:
    engine::Routine OnOpen(std::function<void()> complete);
};

class ArtTileHomeActivityIconPlugin final : public engine::Behaviour,
                                            public ArtTile::Outlet::IArtTileHomeActivityIconPlugin {
public:
    std::int32_t ActivityId() const override;
    std::string Title() const override { return "ViziReruv"; }
    ArtTile::Outlet::ArtTileHomeActivityLocation Location() const override;
    std::int32_t LocationIndex() const override { return 0; }
    bool ActivityEnabled() const override;
    void CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                          engine::GameObject* parent) override;
    void UpdateGameObject(engine::GameObject* viewGameObject) override;
    std::function<void()> ActiveChangeHandler() const override { return activeChange_; }
    void SetActiveChangeHandler(std::function<void()> handler) override {
        activeChange_ = std::move(handler);
    }

    // What the icon shows for the race as it stands.
    static ArtTile::ArtActivityIcon::IconData IconDataNow();
    static std::int32_t GetCountdownTime(const ActivityCore::ActivityLoopInfo* loop);
    static std::string GetOpenText();
    static std::string GetFinishedText();
    std::string GetAngleMaskDirection() const;
    // A tap: the toast while offline, else the home logic script.
    static engine::Routine OnClickIcon();
    void TimerTick(core::LocalDateTime now);
    engine::GameObject* Icon() const { return icon_.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine Create(engine::Ref<ArtTileHomeActivityIconPlugin> self,
                                  std::function<void(engine::GameObject*)> onResult,
                                  engine::Ref<engine::GameObject> parent);
    void WriteIconData();

    std::function<void()> activeChange_;
    engine::Ref<engine::GameObject> icon_;
    bool wasEnabled_ = false;
    bool ticking_ = false;
};

}  // namespace ActivityViziReruv
