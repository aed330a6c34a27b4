#pragma once
// The parts of the level pass popup: the stars of the level, the mat coloured by level type,
// and the coin rows of the two bottom layouts, which count up when a watched ad adds coins.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Corvane::GamePlayer::Popup::LevelPass::View {

// Exactly one star object shows: one, two or three stars, else five.
class LevelPassStarsGroup : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> oneStar;
    engine::Ref<engine::GameObject> twoStar;
    engine::Ref<engine::GameObject> threeStar;
    engine::Ref<engine::GameObject> fiveStar;

    void ShowStars(std::int32_t count);
};

class LevelPassPopupV3MatView : public engine::Behaviour {
public:
    static constexpr const char* Normal1 = "ui_settlement_mat_blue1";
    static constexpr const char* Normal2 = "ui_settlement_mat_blue2";
    static constexpr const char* Normal3 = "ui_settlement_mat_blue3";
    static constexpr const char* Hard1 = "ui_settlement_mat_red1";
    static constexpr const char* Hard2 = "ui_settlement_mat_red2";
    static constexpr const char* Hard3 = "ui_settlement_mat_red3";
    static constexpr const char* SuperHard1 = "ui_settlement_mat_purple1";
    static constexpr const char* SuperHard2 = "ui_settlement_mat_purple2";
    static constexpr const char* SuperHard3 = "ui_settlement_mat_purple3";

    engine::Ref<engine::ui::Image> mat1;
    engine::Ref<engine::ui::Image> mat2;
    engine::Ref<engine::ui::Image> mat3;

    // The three sprite names of a level type: red for hard, purple for super hard, else blue.
    static std::vector<std::string> SpriteNames(std::int32_t levelType);
    // Loads the three sprites one after another from the common atlas, on `host`: the mat may
    // sit in a layer that is not shown yet.
    void SetMat(std::int32_t levelType, engine::Behaviour& host);

private:
    static engine::Routine LoadMats(engine::Ref<LevelPassPopupV3MatView> self,
                                    std::vector<std::string> names);
};

// The values a coin row shows while counting from `start` to `end`: up to ten steps of the same
// size, the last one exactly `end`.
std::vector<std::int32_t> CoinCountUpSteps(std::int32_t start, std::int32_t end);

inline constexpr const char* IsAddTrigger = "IsAdd";
inline constexpr float CountUpStartDelay = 0.5f;
inline constexpr float CountUpStepSeconds = 0.07f;

// The coin row of the reward layout.
class LevelPassPopupV3Bottom2CoinView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> coinText;
    engine::Ref<engine::ui::Text> multipleText;
    engine::Ref<engine::ui::Text> buttonText;
    engine::Ref<engine::anim::Animator> coinAnimator;

    void UpdateCoinsNum(std::int32_t coin, std::int32_t multi);
    void PlayAddCoin(std::int32_t start, std::int32_t end);
    static std::string CoinText(std::int32_t coin);

private:
    static engine::Routine CountUp(engine::Ref<LevelPassPopupV3Bottom2CoinView> self, std::int32_t start,
                                   std::int32_t end);
};

// The coin count and ad button of the plain layout.
class LevelPassPopupV3AwardCoinView : public engine::Behaviour {
public:
    static constexpr engine::Vector3 NormalTrans{-1.9f, -2.02f, 0};
    static constexpr engine::Vector3 PlayAniTrans{0, -2.02f, 0};

    engine::Ref<engine::ui::Text> coinTextView;
    engine::Ref<engine::ui::Text> multipleText;
    engine::Ref<engine::ui::Text> buttonText;
    engine::Ref<engine::GameObject> awardButton;
    engine::Ref<engine::Transform> coinTransform;
    engine::Ref<engine::anim::Animator> coinAnimator;

    void UpdateCoinsNum(std::int32_t coin, std::int32_t multi);
    void PlayAddCoin(std::int32_t start, std::int32_t end);

private:
    static engine::Routine CountUp(engine::Ref<LevelPassPopupV3AwardCoinView> self, std::int32_t start,
                                   std::int32_t end);
};

class LevelPassPopupV3OnlyCoinView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> coinTextView;

    void UpdateCoinNum(std::int32_t num);
};

}  // namespace Corvane::GamePlayer::Popup::LevelPass::View
