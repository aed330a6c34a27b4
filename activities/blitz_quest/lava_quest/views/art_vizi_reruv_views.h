#pragma once
// The hand-written side of the "art.lava.quest" views, whose classes are generated from their view
// assets under "Packages/art.lava.quest/<ui type>/Art/": the sign-up popup's countdown, the heads
// of the start and reward popups, the race screen's step (the heads on the pillar they stand on,
// the jump to the next one, the fallen heads dropping into the lava, the banner's counts, the
// close after the last step) and the rules popup. The openers pick the package's folder by the
// event's ui type. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "activities/blitz_quest/lava_quest/views/number_change_anim.h"
#include "activities/blitz_quest/lava_quest/views/vizi_reruv_top_anim_view.h"
#include "activities/blitz_quest/lava_quest/views/vizi_reruv_view_records.h"
#include "content/Catalog/Packages/art.lava.quest/lava_night/Art/art_vizi_reruv_activity_uiprefab_prefab.h"
#include "content/Catalog/Packages/art.lava.quest/lava_night/Art/art_vizi_reruv_reward_uiprefab_prefab.h"
#include "content/Catalog/Packages/art.lava.quest/lava_night/Art/art_vizi_reruv_rule_uiprefab_prefab.h"
#include "content/Catalog/Packages/art.lava.quest/lava_night/Art/art_vizi_reruv_sign_up_uiprefab_prefab.h"
#include "content/Catalog/Packages/art.lava.quest/lava_night/Art/art_vizi_reruv_start_uiprefab_prefab.h"
#include "engine/routine.h"
#include "engine/ui/anim/animator.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtViziReruv::Art {

inline constexpr const char* SnapName = "art.lava.quest";

struct ArtPath {
    // "Packages/" + snap + "/" + ui type + "/Art/" + asset, nothing between.
    static std::string GetArtPrefabPath(const std::string& snapName, const std::string& uiType,
                                        const std::string& assetName);
};

// The path shape of a head's jump.
enum class ViziReruvJumpType : std::int32_t {
    None = 0,
    Left = 1,
    Right = 2,
    Up = 3,
    UpToLeft = 4,
    UpToRight = 5
};

// Where the heads of a step stand and go: the slots around the start stone and on a pillar, the
// drop beside a pillar, the jump's shape by the step it goes to.
struct HeadsJumpAnim {
    static constexpr std::int32_t Slots = 10;
    static constexpr float PillarHeadScale = 0.575f;

    static ViziReruvJumpType GetJumpType(std::int32_t nextLevel);
    // Up turns into the side the head falls to; any other shape stays.
    static ViziReruvJumpType GetFailHeadJumpType(ViziReruvJumpType jumpType, bool isLeft);
    // Slot i on a pillar, scaled by the pillar row's scale against the layout's.
    static std::pair<float, float> GetShifting(std::int32_t index, float rowScale = 1, float baseScale = 1);
    static std::pair<float, float> GetFirstShifting(std::int32_t index);
    static float GetStartHeadScale(std::int32_t index);
    static std::int32_t GetHeadLayer(std::int32_t index);
    // (offset, isLeft): the first fallen head drops left, the second right, later ones either side
    // by `coin` (true: left).
    static std::pair<std::pair<float, float>, bool> GetDropAnimationShifting(
        std::int32_t index, const std::function<bool()>& coin);
};

// Draws heads under `parent` as coloured discs with their letters, named "Head0", "Head1", ...
void DrawHeads(engine::GameObject& parent, const Def::HeadList& heads, std::int32_t maxHeads, float size);

// The start and reward popups' heads come in one after another: the player's (head 0) at once,
// then each of the other `slots`, the i-th followed by a pause of `Delay(i, slots)`. Empty slots
// count in the stagger too, so the finish comes after every slot's pause.
struct HeadsShowAnim {
    static constexpr float BaseDelay = 0.15f;
    static constexpr std::int32_t OtherSlots = 9;

    // The stagger eases in: curve(i / slots) * baseDelay, in single precision.
    static float Delay(std::int32_t index, std::int32_t slots, float baseDelay = BaseDelay);
    // Hides the heads drawn under `area` but the player's, then shows them in turn.
    static engine::Routine Show(engine::Ref<engine::GameObject> area, std::function<void()> finish);
};

class ArtViziReruvSignUpUIPrefab final : public Gen::ViziReruvSignUpUIPrefab {
public:
    void PlayCountdown(const std::int32_t& seconds) override;

protected:
    void Update() override;

private:
    std::optional<std::int64_t> endMs_;
};

class ArtViziReruvStartUIPrefab final : public Gen::ViziReruvStartUIPrefab {
public:
    void InitShowHeads(const Logic::Object& value) override;
};

class ArtViziReruvActivityUIPrefab final : public Gen::ViziReruvActivityUIPrefab {
public:
    static constexpr float JumpDelay = 1.0f;
    // The player's jump to the other winners', between two winners, the last winner to the
    // fallen, a fallen head's jump to its drop, the last winner to the player's own fall.
    static constexpr float SelfToSuccessDelay = 0.15f;
    static constexpr float SuccessDelay = 0.08f;
    static constexpr float SuccessToFailDelay = 0.15f;
    static constexpr float FailToDropDelay = 0.2f;
    static constexpr float SelfFailDelay = 0.3f;
    static constexpr float PillarDestroyDelay = 0.6f;
    // Placed heads fade in over this time.
    static constexpr float HeadFadeTime = 0.3f;

    // The folder of the package the screen came from; the rules popup opens from the same.
    std::string UiType = "Default";
    // The side of the third and later fallen heads (true: left); a fair coin unless set.
    std::function<bool()> DropCoin;
    // The banner of the view asset; without one the step ends without its counts.
    engine::Ref<View::ViziReruvTopAnimView> topAnimView;

    void PlayCountdown(const std::int32_t& seconds) override;
    void PlayJumpAnim(const Logic::Object& value) override;

    std::int32_t GetDataToInt(const char* key) const;
    bool GetState() const;
    // The tap-to prompt and the tap area answer from now on.
    void ShowTapToContinue();
    void SetBtnTriggerEnable(bool enable);
    bool BtnTriggerEnabled() const;
    // The heads' objects as drawn now, in jump order.
    const std::vector<engine::Ref<engine::GameObject>>& HeadObjects() const { return heads_; }
    bool Jumping() const { return jumping_; }
    engine::GameObject* Pillar(std::int32_t step) const;
    engine::GameObject* HeadPoint(std::int32_t step) const;
    engine::anim::Animator* BannerAnimator() const;

protected:
    void Awake() override;
    void Update() override;
    bool OnWillCurrentLevelSetText(const ArtCore::ContextPtr& context, const std::string& value) override;

private:
    engine::Routine Jump(Def::ViziReruvJumpAnimInfo info, std::int32_t current, std::int32_t next);
    engine::Routine Fall(engine::Ref<engine::GameObject> head, bool left);
    void OnJumpAnimEnd(std::int32_t current, std::int32_t next);
    engine::Routine Crumble(engine::Ref<engine::GameObject> pillar);
    void AnimEnd();
    void OpenRules();
    void PlaceHeads(const Def::HeadList& heads, std::int32_t step);

    std::vector<engine::Ref<engine::GameObject>> heads_;
    std::optional<std::int64_t> endMs_;
    bool jumping_ = false;
    float fadeElapsed_ = HeadFadeTime;
};

class ArtViziReruvRewardUIPrefab final : public Gen::ViziReruvRewardUIPrefab {
public:
    // The player's coins count up to the share over this time.
    static constexpr float RewardCountTime = 1.0f;

    void InitShowHeads(const Logic::Object& value) override;

protected:
    bool OnWillSelfRewardSetText(const ArtCore::ContextPtr& context, const std::string& value) override;

private:
    View::NumberChangeAnim* Counter();
};

class ArtViziReruvRuleUIPrefab final : public Gen::ViziReruvRuleUIPrefab {
public:
    // "\n" in the text turns into a line break.
    static std::string Unescape(const std::string& text);
    static constexpr const char* CloseButtonName = "CloseButton";

protected:
    void Awake() override;
    void Start() override;
    void OnDidRule_3SetText(const ArtCore::ContextPtr& context, const std::string& value) override;

private:
    engine::Ref<engine::GameObject> closeBtn;
};

// The view classes for the view assets. Once.
void RegisterViziReruvViews();

}  // namespace ArtViziReruv::Art

namespace ArtViziReruv::Open {

inline constexpr const char* SignUpAsset = "ArtViziReruvSignUpUIPrefab.prefab";
inline constexpr const char* StartAsset = "ArtViziReruvStartUIPrefab.prefab";
inline constexpr const char* ActivityAsset = "ArtViziReruvActivityUIPrefab.prefab";
inline constexpr const char* RewardAsset = "ArtViziReruvRewardUIPrefab.prefab";
inline constexpr const char* RuleAsset = "ArtViziReruvRuleUIPrefab.prefab";

using ArtCore::OpenResult;

// The package's own loader: the catalogs' entry of the asset (looked up without its "#" part,
// again by the cache key of the whole address once the catalogs have loaded), made under the
// package's holder and opened under the boot's logic, input blocked for at most 3 s meanwhile.
// Every failure reaches `callback` with no view.
engine::Routine OpenPrefab(std::shared_ptr<ArtCore::IArtOpenContext> ctx, bool isRemote, std::string uri,
                           Logic::Object data, OpenResult<ArtCore::IArtPrefab> callback,
                           std::function<ArtCore::IArtPrefab*(engine::GameObject&)> find,
                           engine::GameObject* parentObject = nullptr);
// Makes one instance of the asset at `url`: (object, error).
engine::Routine GetPrefab(bool isRemote, std::string url,
                          std::function<void(engine::GameObject*, std::exception_ptr)> result,
                          engine::GameObject* parentObject = nullptr);
// The holder the binding layer's asset service uses too.
engine::GameObject* GetRootGameObject();

engine::Routine ViziReruvSignUpUI(std::shared_ptr<ArtCore::IArtOpenContext> ctx, std::string uiType,
                                  bool resLocation, Logic::Object data,
                                  OpenResult<Def::IViziReruvSignUpUIPrefab> callback);
engine::Routine ViziReruvStartUI(std::shared_ptr<ArtCore::IArtOpenContext> ctx, std::string uiType,
                                 bool resLocation, Logic::Object data,
                                 OpenResult<Def::IViziReruvStartUIPrefab> callback);
engine::Routine ViziReruvActivityUI(std::shared_ptr<ArtCore::IArtOpenContext> ctx, std::string uiType,
                                    bool resLocation, Logic::Object data,
                                    OpenResult<Def::IViziReruvActivityUIPrefab> callback);
engine::Routine ViziReruvRewardUI(std::shared_ptr<ArtCore::IArtOpenContext> ctx, std::string uiType,
                                  bool resLocation, Logic::Object data,
                                  OpenResult<Def::IViziReruvRewardUIPrefab> callback);

}  // namespace ArtViziReruv::Open
