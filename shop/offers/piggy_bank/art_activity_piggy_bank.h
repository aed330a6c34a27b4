#pragma once
// The hand-written side of the "art.activity.piggy.bank" views (their classes are generated from
// ArtPiggyBankUIPrefab.view and ArtPiggyBankIcon.view): the popup's button animation and progress
// bar, and the icon's animation names, collect particle and coin count-up. Main thread only.
#include <cstdint>
#include <string>

#include "content/Catalog/Packages/art.activity.piggy.bank/Assets/Art/art_piggy_bank_icon_prefab.h"
#include "content/Catalog/Packages/art.activity.piggy.bank/Assets/Art/art_piggy_bank_uiprefab_prefab.h"
#include "core/logic/fields.h"
#include "engine/routine.h"

namespace ArtActivityPiggyBank::Def {

// Starts the icon's count-up.
struct IconAnimData {
    std::int32_t NowCoinCount = 0;
    std::int32_t AddCoinCount = 0;
    std::int32_t FullCoinCount = 0;
};

// The popup's bar: `Progress` of `Max`.
struct ProgressData {
    std::int32_t Progress = 0;
    std::int32_t Max = 0;
};

inline constexpr const char* AnimStart = "Start";
inline constexpr const char* AnimStop = "Stop";
inline constexpr const char* AnimPlayFromAs = "PlayFromAs";

}  // namespace ArtActivityPiggyBank::Def

namespace ArtActivityPiggyBank::Art {

class ArtPiggyBankUIPrefab final : public Gen::PiggyBankUIPrefab {
public:
    // The animation state last played (the view asset shows it for want of an animator).
    const std::string& PlayedAnim() const { return played_; }
    float ProgressFraction() const { return fraction_; }

    void PlayAnim(const std::string& animName) override;
    void SetProgress(const Logic::Object& value) override;

private:
    std::string played_;
    float fraction_ = 0;
};

class ArtPiggyBankIconPrefab final : public Gen::PiggyBankIconPrefab {
public:
    static constexpr double StepSeconds = 0.07;

    const std::string& LastTrigger() const { return trigger_; }

    void PlayAnim(const std::string& animName) override;
    void PlayCollectParticle(const bool& particleState) override;
    void PlayIconAnim(const Logic::Object& value) override;
    engine::Routine AddCoinAnimation(std::int32_t targetCoin, std::int32_t addCount, std::int32_t fullCount);

private:
    std::string trigger_;
};

// The two view classes for view assets. Once.
void RegisterPiggyBankViews();

}  // namespace ArtActivityPiggyBank::Art
