#pragma once
// The home side the two streak events share: an entrance icon on the shared activity icon view
// (a fly-in target of the event's anchor, a tap that opens the event's popup logic, or a toast
// while offline) and a "+n" fly-in to that icon after a won level. Each event says what its icon
// shows and what its fly-in clears. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "home/tile_art/icon_data.h"
#include "modules/act/i_zur_act_service.h"
#include "ui_binding/views/act_type.h"

namespace ArtTile::ArtActivityIcon {
class ArtActivityIconUIPrefab;
}
namespace engine::ui {
class Text;
}

namespace ZurActivityStreaks {

inline constexpr const char* OfflineText = "You need an internet connection to see your progress!";
inline constexpr const char* CollectJitter = "IconCollectionJitterLast";

class StreakHomeIconPlugin : public engine::Behaviour,
                             public ArtTile::Outlet::IArtTileHomeActivityIconPlugin {
public:
    void CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                          engine::GameObject* parent) override;
    void UpdateGameObject(engine::GameObject* viewGameObject) override;
    std::function<void()> ActiveChangeHandler() const override { return activeChange_; }
    void SetActiveChangeHandler(std::function<void()> handler) override {
        activeChange_ = std::move(handler);
    }

    ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab* IconView() const;
    // What the icon shows now, written into its view.
    virtual void OnUpdateIconData() = 0;
    // A tap on the icon: the toast while offline, else the event's popup logic until it ends.
    engine::Routine OnClickIcon();

protected:
    virtual const char* IconPath() const = 0;
    virtual std::string PluginName() const = 0;
    virtual ArtConst::ArtAnchorType Anchor() const = 0;
    virtual const char* PopupLogicPath() const = 0;
    // Whether a host refresh rewrites the icon now.
    virtual bool RefreshOnUpdate() const { return true; }

    void WriteIconData(const ArtTile::ArtActivityIcon::IconData& data);
    void PlayCollectAnimation(const std::string& name);
    void OnDestroy() override;

    std::function<void()> activeChange_;
    std::vector<Zur::Unsubscribe> subscriptions_;

private:
    static engine::Routine Create(engine::Ref<StreakHomeIconPlugin> self,
                                  std::function<void(engine::GameObject*)> onResult,
                                  engine::Ref<engine::GameObject> parent);
    void Hold(engine::GameObject* view);

    engine::Ref<engine::GameObject> icon_;
};

class StreakHomeCollectPlugin : public engine::Behaviour,
                                public ArtTile::Outlet::IArtTileHomeActivityCollectPlugin {
public:
    static constexpr float CollectInterval = 0.15f;
    static constexpr float FlightSeconds = 0.6f;
    static constexpr float LandSeconds = 0.3f;

    float Interval() const override { return CollectInterval; }
    engine::Routine Load(std::function<void()> finishCb) override;
    engine::Routine Play(float delay, std::function<void()> finishCb) override;

    // The fly-in's label while it flies.
    engine::ui::Text* FlyLabel() const;

protected:
    virtual ArtConst::ArtAnchorType Anchor() const = 0;
    // Written into the fly-in as it starts.
    virtual void OnFlyStart() {}
    // The item reached the icon.
    virtual void OnTouchIcon() = 0;
    // No icon to fly to: the fly-in is skipped.
    virtual void OnNoTarget() {}

private:
    engine::Ref<engine::GameObject> fly_;
};

}  // namespace ZurActivityStreaks
