#pragma once
// The ball blitz on the home entrance: the shared activity icon with the event's own icon as its
// child (the fly-in target, anchor 35), counting down to the race's end and reading "finished"
// once it has passed; a tap opens the progress popup once joined, else the start popup.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/platform/date_time_utils.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "home/tile_art/icon_data.h"

namespace ArtTile::ArtActivityIcon {
class ArtActivityIconUIPrefab;
}
namespace ArtActivityDivoVaruv::Art {
class ArtDivoVaruvIconPrefab;
}

namespace ZurActivityDivoVaruv {

class DivoVaruvHomeIconPlugin final : public engine::Behaviour,
                                      public ArtTile::Outlet::IArtTileHomeActivityIconPlugin {
public:
    static constexpr const char* IconTitle = "DivoVaruv";
    static constexpr std::int32_t FinishedTextId = 151009;

    std::int32_t ActivityId() const override;
    std::string Title() const override { return IconTitle; }
    ArtTile::Outlet::ArtTileHomeActivityLocation Location() const override;
    std::int32_t LocationIndex() const override;
    bool ActivityEnabled() const override;
    void CreateGameObject(std::function<void(engine::GameObject*)> onResult,
                          engine::GameObject* parent) override;
    void UpdateGameObject(engine::GameObject* viewGameObject) override;
    std::function<void()> ActiveChangeHandler() const override { return activeChange_; }
    void SetActiveChangeHandler(std::function<void()> handler) override {
        activeChange_ = std::move(handler);
    }

    ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab* IconView() const;
    ArtActivityDivoVaruv::Art::ArtDivoVaruvIconPrefab* EventIcon() const;
    // What the icon shows for the race's end `end` at `now`, at `location`.
    static ArtTile::ArtActivityIcon::IconData IconDataOf(std::int32_t activityId,
                                                         const QxFramework::DateTime& end,
                                                         const QxFramework::DateTime& now,
                                                         std::int32_t location);
    void OnUpdateIconData();
    engine::Routine OnClickIcon();

protected:
    void Update() override;

private:
    static engine::Routine Create(engine::Ref<DivoVaruvHomeIconPlugin> self,
                                  std::function<void(engine::GameObject*)> onResult,
                                  engine::Ref<engine::GameObject> parent);
    void Hold(engine::GameObject* view);

    engine::Ref<engine::GameObject> icon_;
    std::function<void()> activeChange_;
    QxFramework::DateTime endTime;
    float tick_ = 0;
    std::optional<bool> seenEnabled_;
};

}  // namespace ZurActivityDivoVaruv
