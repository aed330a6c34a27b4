#pragma once
// ArtLeadUi: the lead character on the level-pass celebration. The opener writes "isFirstWin"
// and "isShowTapToContinue", then "spineAppear" true (the character comes in and idles); writing
// "spineAppear" false sends it out, and once it is gone the view raises OnFlyCardItemEnd.
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/fx/skeleton.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "home/tile_art/env_app.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_binding/views/art_prefab.h"
#include "ui_binding/views/art_view.h"
#include "ui_kit/views/art_view.h"

namespace ArtLeadUi {

namespace Def {
using AppScheme = ArtTile::EnvAppScheme;
using IApp = ArtTile::IEnvApp;
}  // namespace Def

namespace Gen {
inline constexpr char AppEnvKey[] = "Env";
using App = ArtTile::EnvApp<AppEnvKey>;
}  // namespace Gen

// Drives the character's skeletal animation: in once, then the idle loop; or out, then the
// action "actionOnFlyCardItemEnd" through the logic.
class ArtCharacterSpineAnim : public ArtCore::ArtView {
public:
    engine::Ref<engine::fx::SkeletonAnimation> skeletonAnimation;
    engine::Ref<Logic::Ui::UiLogic> uiLogic;
    std::string spineAppearAnimationName = "chuxian";
    std::string spineAppearDisappearName = "tuichu";
    std::string spineAppearLoopName = "xunhuan";

    // Cuts the running sequence short: true comes in, false leaves.
    void PlaySpineAnim(bool appear);
    engine::Routine PlayAppearAnim();
    engine::Routine PlayDisAppearAnim();
    // For the view asset's own use: leaves 1.1 seconds later.
    engine::Routine PlayENd();

private:
    static engine::Routine Appear(engine::Ref<ArtCharacterSpineAnim> self);
    static engine::Routine DisAppear(engine::Ref<ArtCharacterSpineAnim> self);
    static engine::Routine End(engine::Ref<ArtCharacterSpineAnim> self);
};

namespace Def {

class CelebrateByLeadItemPrefabScheme final : public ArtCore::ArtKey<>, public ArtCore::IArtScheme {
public:
    CelebrateByLeadItemPrefabScheme() = default;
    CelebrateByLeadItemPrefabScheme(const CelebrateByLeadItemPrefabScheme&) = delete;
    CelebrateByLeadItemPrefabScheme& operator=(const CelebrateByLeadItemPrefabScheme&) = delete;

    const ArtCore::ArtKey<bool> isFirstWin{"isFirstWin", this};
    const ArtCore::ArtKey<bool> spineAppear{"spineAppear", this};
    const ArtCore::ArtKey<bool> isShowTapToContinue{"isShowTapToContinue", this};
};

class ICelebrateByLeadItemPrefab : public virtual ArtCore::IArtPrefab,
                                   public virtual ArtCore::IArtTarget<CelebrateByLeadItemPrefabScheme> {
public:
    static inline const ArtCore::ArtKey<Logic::Object> ActionOnFlyCardItemEnd{"actionOnFlyCardItemEnd"};

    bool IsFirstWin() const { return ArtCore::ReadKey(Scheme().isFirstWin, Data()); }
    bool SpineAppear() const { return ArtCore::ReadKey(Scheme().spineAppear, Data()); }
    bool IsShowTapToContinue() const { return ArtCore::ReadKey(Scheme().isShowTapToContinue, Data()); }
};

}  // namespace Def

namespace Gen {

class CelebrateByLeadItemPrefab : public ArtCore::ArtPrefab, public virtual Def::ICelebrateByLeadItemPrefab {
public:
    static constexpr const char* ViewName = "CelebrateByLeadItemPrefab";

    CelebrateByLeadItemPrefab() : ArtPrefab(App::Instance()) {}

    template <class T = CelebrateByLeadItemPrefab>
    static void Register() {
        ArtCore::ArtViewClasses::Register(
            ViewName,
            [](engine::GameObject& object) -> ArtCore::ArtPrefab* { return object.AddComponent<T>(); },
            &Apply);
    }

    virtual ArtCore::ArtButtonEvent& OnFlyCardItemEnd() { return onFlyCardItemEnd; }
    const Def::CelebrateByLeadItemPrefabScheme& Scheme() const override { return scheme_; }

    std::vector<engine::Ref<engine::GameObject>> isFirstWinSetActive;
    std::vector<engine::Ref<ArtCharacterSpineAnim>> spineAppearPlaySpineAnim;
    std::vector<engine::Ref<engine::GameObject>> tapToContinueSetActive;
    ArtCore::ArtButtonEvent onFlyCardItemEnd;

protected:
    virtual bool OnWillIsFirstWinSetActive(const ArtCore::ContextPtr&, const bool&) { return true; }
    virtual void OnDidIsFirstWinSetActive(const ArtCore::ContextPtr&, const bool&) {}
    virtual bool OnWillSpineAppearPlaySpineAnim(const ArtCore::ContextPtr&, const bool&) { return true; }
    virtual void OnDidSpineAppearPlaySpineAnim(const ArtCore::ContextPtr&, const bool&) {}
    virtual bool OnWillTapToContinueSetActive(const ArtCore::ContextPtr&, const bool&) { return true; }
    virtual void OnDidTapToContinueSetActive(const ArtCore::ContextPtr&, const bool&) {}

    void Awake() override;

private:
    static void Apply(ArtCore::ArtPrefab& prefab, const engine::view::ComponentFields& fields);

    Def::CelebrateByLeadItemPrefabScheme scheme_;
};

}  // namespace Gen

class ArtCelebrateByLeadItemPrefab : public Gen::CelebrateByLeadItemPrefab {
public:
    engine::Ref<engine::ui::Text> firstPassText;
    engine::ui::Color alphaColor{1, 1, 1, 0};

    // The scale that fits a layout height of `layoutY` for the standard 11.7: below it the view
    // shrinks by layoutY / 11.7, otherwise it stays at 1.
    static float ScaleFor(float layoutY);
    void AutoLayout();

protected:
    void Awake() override;
    void Start() override;
};

// The lead character's component types, by the names its view asset uses.
void RegisterLeadUiComponents();

}  // namespace ArtLeadUi
