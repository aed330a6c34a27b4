#pragma once
// The looks of the Space Race's entrance icon and their effects: the Space Race and the Shopping
// Race look (one shown, by the race's look), the rank-up and rank-down effects when the player
// takes or loses the lead, and the tip after a lost level. The race's icon tells the view what
// changed since it last showed. Main thread only.
//
//   view->InitPrefab(race->GetUiType());   // before each refresh
//   view->ShowUpAnimation();                // the player took the lead
#include <cstdint>
#include <string>

#include "core/logic/object.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
}
namespace engine::fx {
class SkeletonAnimation;
}
namespace engine::ui {
class Text;
}

namespace ArtSpaceRace::Gen {
class SpaceIconExtraPrefab;
}
namespace ArtShoppingRace::Gen {
class ShoppingRaceIconPrefab;
}

namespace ActivitySpaceRace {

// What the icon plays since it last showed: the rank-up effect on taking the lead (from a rank
// above 1), the rank-down effect on losing it, the tip when the cups fell to 0. A last rank of
// -1 (nothing shown yet) or 0 is no lead change.
struct SpaceRaceIconChange {
    bool up = false, down = false, lostTip = false;
    static SpaceRaceIconChange Of(std::int32_t lastRank, std::int32_t nowRank, std::int32_t lastCups,
                                  std::int32_t nowCups);
};

// The Space Race look's effects: each is restarted by hiding and showing its object again.
class ArtSpaceRaceIconAnim : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> upParticle, downParticle;
    engine::Ref<engine::anim::Animator> tipAnimator;
    engine::Ref<engine::ui::Text> tipText;

    // False hides the effect.
    virtual void SetRankUpAni(bool value);
    virtual void SetRankDownAni(bool value);
    void ShopTips(const std::string& text);
    void HideTips();
};

// The Shopping Race look: its skeletal icon plays "icon_up" or "icon_down" once, then loops
// "icon_idle"; the up effect's particle follows `spineChangeDelay` after the rank-up.
class ArtShoppingRaceRankAnim final : public ArtSpaceRaceIconAnim {
public:
    static constexpr const char* spineNameUp = "icon_up";
    static constexpr const char* spineNameDown = "icon_down";
    static constexpr const char* spineNameIdle = "icon_idle";
    engine::Ref<engine::fx::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::GameObject> upCompleteParticle;
    float spineChangeDelay = 0.1f;

    // False, or no skeleton, changes nothing.
    void SetRankUpAni(bool value) override;
    void SetRankDownAni(bool value) override;

protected:
    void OnDisable() override { StopAllRoutines(); }

private:
    void PlayOnceThenIdle(const char* name);
    engine::Routine PlayUpParticle();
};

// The icon's two looks and the effect layer of the one shown. The layers are views of the
// package: the effects are their keys "showUp", "showDown" and "tips".
class SpaceRaceIconViewEx final : public engine::Behaviour {
public:
    // How long a tip stays up.
    static constexpr float TipSeconds = 3;
    // The looks' objects, which carry the layers' views.
    engine::Ref<engine::GameObject> uiPrefab, uiPrefabShoppingRace;
    engine::Ref<ArtSpaceRaceIconAnim> spaceAnim, shoppingAnim;

    // The layers' views; null when the look carries none.
    ArtSpaceRace::Gen::SpaceIconExtraPrefab* SpaceIconExtra() const;
    ArtShoppingRace::Gen::ShoppingRaceIconPrefab* ShoppingRaceIcon() const;

    // Shows the look of `uiType` ("shopping_race" or any other); nothing when it already shows.
    void InitPrefab(const std::string& uiType);
    const std::string& UiType() const { return _uiType; }
    void ShowUpAnimation();
    void ShowDownAnimation();
    // Up for TipSeconds.
    void ShowIconTips(const std::string& tips);

protected:
    void OnDisable() override;

private:
    ArtSpaceRaceIconAnim* Layer() const;
    enum class LayerKey { ShowUp, ShowDown, Tips };
    // Writes the key into the data of the layer of `uiType`'s look, with a change.
    void WriteLayer(const std::string& uiType, LayerKey key, const Logic::Object& value);
    engine::Routine HideTipsLater();

    std::string _uiType;
    bool _looksSet = false;
};

void RegisterSpaceRaceIconView();

}  // namespace ActivitySpaceRace
