#pragma once
// The matching-tile finder, and the highlighting the guides share: a target lifted above a guide
// popup (a sorting group of its own on the layer "Ui", or "Particle" for a weak lift) and a tap
// on it caught. Every change is remembered so that the reset undoes exactly it.
//
// The matching-tile finder: a tile the player can still tap that completes a pair in the tray (or
// goes with the tray's magic tile), looked for on the board's open tiles first, then on top of the
// staging columns.
//
//   if (auto found = BeginnerGuideHelper::GetMatchingTile()) tap(found->tile);
//
// Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/data/tile_data.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {
class Canvas;
}

namespace Corvane::GamePlayer::Guide {

struct MatchingTile {
    // The tile to tap.
    Corvane::Data::TileDataPtr tile;
    // The tray tiles it completes.
    Corvane::Data::TileDataList bagTiles;
};

// Catches taps on a guide's target for the guide (added by SetEventTrigger).
class GuideClickTrigger : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    std::function<void(engine::GameObject* clicked)> onClick;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
};

class BeginnerGuideHelper {
public:
    static constexpr const char* StrongLayerName = "Ui";
    static constexpr const char* WeakLayerName = "Particle";

    BeginnerGuideHelper() = delete;

    // On the current game's part; none without a game.
    static std::optional<MatchingTile> GetMatchingTile();
    // `bag` in tray order, `boardTiles` the board's tappable tiles, `stagingColumns` the columns
    // (the last tile of each is on top).
    static std::optional<MatchingTile> GetMatchingTile(
        const Corvane::Data::TileDataList& bag, const Corvane::Data::TileDataList& boardTiles,
        const std::vector<Corvane::Data::TileDataList>& stagingColumns);

    // Nothing for a missing item.
    static void SetSortLayer(bool isStrong, engine::Transform* item);
    static void ResetSortLayer(engine::Transform* item);
    // `callback` replaces an older one of the item.
    static void SetEventTrigger(engine::Transform* item, std::function<void()> callback);
    static void ResetEventTrigger(engine::Transform* item);

    // Tests: forgets every remembered change.
    static void ResetForTests();

private:
    struct SavedSorting {
        std::string layerName;
        int order = 0;
        bool overrideSorting = false;
    };
    struct Lift {
        engine::Ref<engine::ui::Canvas> group;
        SavedSorting saved;
        bool added = false;
    };
    struct Trigger {
        engine::Ref<GuideClickTrigger> trigger;
        bool added = false;
        std::function<void()> callback;
    };
    static std::map<engine::Transform*, Lift>& Lifts();
    static std::map<engine::Transform*, Trigger>& Triggers();
    static void OnClick(engine::GameObject* clicked);
};

}  // namespace Corvane::GamePlayer::Guide
