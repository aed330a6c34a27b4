#pragma once
// The rank popup's tracks: one row per shown player, whose rocket flies from the count last shown
// to the count now, a rush past the top when it reaches the requirement. A rocket that rushes
// into its row's goal reports the end of the rush to the popup ("isSelf" 1 for the player's own
// row), which settles a finished race. Main thread only.
//
//   list->BindViewListData(SpaceRaceTrackCounts::Items(race));  // binds the rows, starts flights
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/fields.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/anim/curve.h"
#include "engine/ui/rect_transform.h"
#include "ui_binding/views/art_key.h"

namespace engine {
class GameObject;
}
namespace Infrastructure::Animation::DoTween {
class DoTweenAnimation;
}
namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Text;
}
namespace ActivityCore::PVP {
class IPvpPlayer;
}
namespace Logic::Pb {
class IContext;
}

namespace ActivitySpaceRace {

class SpaceRaceSystem;

// One shown player of the rank popup.
struct SpaceItem {
    bool IsSelf = false;
    std::string Name;
    std::string TeamId;
    std::string TeamLogo;
    bool IsFirstRank = false;
    std::int32_t AniStartCount = 0;
    std::int32_t AniEndCount = 0;
    std::int32_t MaxCount = 0;

    friend bool operator==(const SpaceItem&, const SpaceItem&) = default;

    // A row view's key "item" and its members.
    class Scheme : public ArtCore::ArtKey<SpaceItem> {
    public:
        explicit Scheme(std::string key = {}, const ArtCore::IArtKey<>* keyParent = nullptr)
            : ArtCore::ArtKey<SpaceItem>(std::move(key), keyParent) {}
        Scheme(const Scheme&) = delete;
        Scheme& operator=(const Scheme&) = delete;
        const ArtCore::ArtKey<bool> isSelf{"isSelf", this};
        const ArtCore::ArtKey<std::string> name{"name", this};
        const ArtCore::ArtKey<std::string> teamId{"teamId", this};
        const ArtCore::ArtKey<std::string> teamLogo{"teamLogo", this};
        const ArtCore::ArtKey<bool> isFirstRank{"isFirstRank", this};
        const ArtCore::ArtKey<std::int32_t> aniStartCount{"aniStartCount", this};
        const ArtCore::ArtKey<std::int32_t> aniEndCount{"aniEndCount", this};
        const ArtCore::ArtKey<std::int32_t> maxCount{"maxCount", this};
    };
};
LOGIC_FIELDS(SpaceItem, {"isSelf", &SpaceItem::IsSelf}, {"name", &SpaceItem::Name},
             {"teamId", &SpaceItem::TeamId}, {"teamLogo", &SpaceItem::TeamLogo},
             {"isFirstRank", &SpaceItem::IsFirstRank}, {"aniStartCount", &SpaceItem::AniStartCount},
             {"aniEndCount", &SpaceItem::AniEndCount}, {"maxCount", &SpaceItem::MaxCount});

enum class SpaceAnimType : std::int32_t { None = 0, Up = 1, Down = 2, Rush = 3 };

struct SpaceAnimParam {
    std::int32_t StartIndex = 0;
    std::int32_t EndIndex = 0;
    std::int32_t MaxIndex = 0;
};

// Where a rocket stands and how it flies; counts are clamped into 0..max first.
struct SpaceFlight {
    static std::int32_t GetIndexRange(std::int32_t index, std::int32_t max, std::int32_t min);
    static SpaceAnimType GetAnimType(std::int32_t start, std::int32_t end, std::int32_t max);
    // The y of count `now` between the start marker's y and the end marker's; a max below 2
    // makes the track one step.
    static float GetIndexPosition(float startY, float endY, std::int32_t now, std::int32_t max);
};

// The track counts of the shown players (Space Race screens).
struct SpaceRaceTrackCounts {
    // (start, end): end is the cup count; start the count last shown after a lost level, else 0
    // when the count fell below it, else the count last shown.
    static std::pair<std::int32_t, std::int32_t> CreateSpaceItems(ActivityCore::PVP::IPvpPlayer& player,
                                                                  bool isDown);
    // A finished race moves only its winner.
    static std::pair<std::int32_t, std::int32_t> CreateSpaceItemsWithCompletedTask(
        ActivityCore::PVP::IPvpPlayer& player, bool isDown);
    // One item per player, the current user first; the players' names as plain text (at most 10
    // characters whole). Refreshes the counts last shown while the race is not finished and
    // clears the race's down flag.
    static std::vector<SpaceItem> Items(SpaceRaceSystem& race);
};

// The rocket of one row: placed at the start count, then one flight to the end count.
class ArtSpaceRaceRocketAnim : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> rocket;  // the moved object; this object when unset
    engine::Ref<engine::anim::Animator> rocketAnimator;
    engine::Ref<engine::GameObject> rocketStartPosition, rocketEndPosition, rocketRushPosition;
    float rocketMoveUpTime = 1;
    float rocketMoveDownTime = 1;
    float rocketMoveEndTime = 1;
    engine::anim::AnimationCurve rocketMoveUpCurve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);
    engine::anim::AnimationCurve rocketMoveDownCurve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);
    engine::anim::AnimationCurve rocketMoveEndCurve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);
    engine::anim::AnimationCurve rocketRushTimeCurve = engine::anim::AnimationCurve::Constant(0, 1, 1);

    void PlayRocketAnim(std::int32_t startIndex, std::int32_t endIndex, std::int32_t maxIndex);
    // The first showing of a track; the Space Race look has none and flies at once.
    virtual engine::Routine PlayShowAnim(std::int32_t startIndex, std::int32_t endIndex,
                                         std::int32_t maxIndex);

    // The flight last started and its move's length in seconds.
    SpaceAnimType LastType() const { return _lastType; }
    float MoveDuration() const { return _duration; }
    bool Moving() const { return _moving; }
    engine::ui::Vector2 RocketPosition() const;
    engine::ui::Vector2 GetIndexPosition(std::int32_t now, std::int32_t max) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // The flights of the look, started on the clamped counts.
    virtual void StartFlight(SpaceAnimType type, SpaceAnimParam param);
    virtual engine::Routine PlayUpAnim(SpaceAnimParam param);
    virtual engine::Routine PlayDownAnim(SpaceAnimParam param);
    virtual engine::Routine PlayRushAnim(SpaceAnimParam param);
    engine::Routine PlayRocketAnimToMove(SpaceAnimParam param);
    void PlaceRocket(engine::ui::Vector2 at);
    engine::GameObject* Rocket();

private:
    void SetDoTweenInfo(std::int32_t start, std::int32_t end, std::int32_t max);

    SpaceAnimType _lastType = SpaceAnimType::None;
    // The move tween: from, to, its length and curve; a new flight replaces it.
    engine::ui::Vector2 _from, _to;
    float _duration = 0;
    float _elapsed = 0;
    const engine::anim::AnimationCurve* _curve = nullptr;
    bool _moving = false;
};

// The Shopping Race's runner: a trail follows it (on while it goes up or rushes), its own
// states ("ready", "go", "idle", "Win_ReadyGo", "win"), and a first showing that waits for
// "show" before the flight.
class ArtShoppingRaceTrackAnim final : public ArtSpaceRaceRocketAnim {
public:
    engine::Ref<engine::GameObject> trailTransform;
    // The show's tween; what it moves is the asset's. Its end is set at each show.
    engine::Ref<Infrastructure::Animation::DoTween::DoTweenAnimation> showAnim;
    float showInterval = 0.08f;
    // The last show's counts as given.
    std::int32_t startIndex = 0, endIndex = 0, maxIndex = 0;

    // Ends after `showInterval`; the flight follows the "show" state by itself.
    engine::Routine PlayShowAnim(std::int32_t start, std::int32_t end, std::int32_t max) override;
    bool TrailOn() const;
    // The rush target's height above its parent's centre, in layout units: 9 below half the
    // screen's height, so the runner rushes as high on tall screens as on the standard one.
    static float RushTargetY(float screenHeight);
    // The show tween's end height above its parent's centre, in layout units: as far above the
    // screen's bottom on every screen (-9.773 on the standard one).
    static float ShowEndY(float screenHeight);

protected:
    void Start() override;
    void Update() override;
    void StartFlight(SpaceAnimType type, SpaceAnimParam param) override;
    engine::Routine PlayUpAnim(SpaceAnimParam param) override;
    engine::Routine PlayDownAnim(SpaceAnimParam param) override;
    engine::Routine PlayRushAnim(SpaceAnimParam param) override;

private:
    engine::Routine PlayRocketShowAnim();
    // At the last show's start count, clamped.
    void PlaceAtStart();
    void SetTrail(bool on);
};

// A row of the rank popup, a view of its look's package (`ArtSpaceRace::Art::ArtSpaceRaceView`,
// `ArtShoppingRace::Art::ArtShoppingRaceTrackPrefab`).
class ISpaceRaceRow {
public:
    virtual ~ISpaceRaceRow() = default;
    // Writes the row's key "item" with a change, which shows the player's look, name, team logo
    // and the leader's mark; the row keeps the item.
    virtual void SetItem(const SpaceItem& item, const std::shared_ptr<Logic::Pb::IContext>& context) = 0;
    virtual void PlayRocketAnim(const SpaceItem& item) = 0;
    virtual engine::Routine PlayShowAnim(const SpaceItem& item) = 0;
    // Writes "actionOnRushEnd" {"isSelf": "1"} for the player's own row ("0" for another's) into
    // the data of the view enclosing the row; a row without an item reports nothing.
    virtual void SendActionOnRushEnd() = 0;
    // The row's team in a bubble; nothing for a row without an item or a team.
    virtual void OnClickTeam() = 0;
    // The item last set or played; none before.
    virtual const std::optional<SpaceItem>& RowItem() const = 0;
};

// The row a list or goal field names (the row's view or a component beside it); null when it
// names no row.
ISpaceRaceRow* RowOf(const engine::Ref<engine::Component>& row);

// The rows of the rank popup in display order.
class ArtSpaceRaceList : public engine::Behaviour {
public:
    // The rows' views.
    std::vector<engine::Ref<engine::Component>> spaceViewList;

    // Rows past the items keep what they showed; items past the rows are not shown.
    virtual void BindViewListData(const std::vector<SpaceItem>& items);
};

// The Shopping Race's tracks: bound first, then on the race's first showing each track's show
// one `showInterval` after the one before, else all flights at once.
class ArtShoppingRaceList final : public ArtSpaceRaceList {
public:
    // Read when the items are bound, from the enclosing view's "isFirstShowInRace" when it has
    // one.
    bool isFirstShowInRace = false;

    void BindViewListData(const std::vector<SpaceItem>& items) override;

protected:
    void OnDisable() override { StopAllRoutines(); }

private:
    engine::Routine PlayAnim(bool firstShow);
};

// The goal at the top of a row: a rocket entering it ends the rush; the report follows the
// marker's state ("Hide", the Shopping Race's "medal_change") and 0.6 s.
class ArtSpaceRaceFirstAnim final : public engine::Behaviour {
public:
    static constexpr float ReportDelay = 0.6f;
    engine::Ref<engine::anim::Animator> firstAnimator;
    std::string hideState = "Hide";
    engine::Ref<engine::Component> view;  // its row

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine PlayHide();
};

void RegisterSpaceRaceTracks();

}  // namespace ActivitySpaceRace
