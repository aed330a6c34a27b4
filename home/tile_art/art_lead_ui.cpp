#include "home/tile_art/art_lead_ui.h"

#include <memory>

#include "engine/ui/view/component_registry.h"
#include "engine/waits.h"
#include "ui_kit/layout/layout_control.h"

namespace ArtLeadUi {

namespace {

// Sets the animation on track 0 and waits until it has played through once.
engine::Routine PlayOnce(engine::Ref<ArtCharacterSpineAnim> self, std::string name, bool loop) {
    if (!self || !self->skeletonAnimation) co_return;
    auto* state = self->skeletonAnimation->AnimationState();
    if (!state) co_return;
    std::shared_ptr<engine::fx::TrackEntry> entry = state->SetAnimation(0, name, loop);
    while (entry && !entry->IsComplete()) co_yield engine::NextFrame;
}

}  // namespace

// ---- ArtCharacterSpineAnim

void ArtCharacterSpineAnim::PlaySpineAnim(bool appear) {
    StopAllRoutines();
    StartRoutine(appear ? PlayAppearAnim() : PlayDisAppearAnim());
}

engine::Routine ArtCharacterSpineAnim::PlayAppearAnim() {
    return Appear(engine::Ref<ArtCharacterSpineAnim>(this));
}

engine::Routine ArtCharacterSpineAnim::PlayDisAppearAnim() {
    return DisAppear(engine::Ref<ArtCharacterSpineAnim>(this));
}

engine::Routine ArtCharacterSpineAnim::PlayENd() {
    return End(engine::Ref<ArtCharacterSpineAnim>(this));
}

engine::Routine ArtCharacterSpineAnim::Appear(engine::Ref<ArtCharacterSpineAnim> self) {
    if (!self) co_return;
    auto in = PlayOnce(self, self->spineAppearAnimationName, false);
    co_yield std::move(in);
    if (!self) co_return;
    // The loop goes on after its first round.
    auto loop = PlayOnce(self, self->spineAppearLoopName, true);
    co_yield std::move(loop);
}

engine::Routine ArtCharacterSpineAnim::DisAppear(engine::Ref<ArtCharacterSpineAnim> self) {
    if (!self) co_return;
    auto out = PlayOnce(self, self->spineAppearDisappearName, false);
    co_yield std::move(out);
    if (self && self->uiLogic) self->uiLogic->OnAction("actionOnFlyCardItemEnd");
}

engine::Routine ArtCharacterSpineAnim::End(engine::Ref<ArtCharacterSpineAnim> self) {
    co_yield engine::WaitSeconds(1.1);
    if (!self) co_return;
    auto out = DisAppear(self);
    co_yield std::move(out);
}

// ---- the celebration view

namespace Gen {

void CelebrateByLeadItemPrefab::Awake() {
    using Ctx = ArtCore::ContextPtr;
    UseStateSetActive(
        "{isFirstWin}", isFirstWinSetActive,
        [this](const Ctx& c, const bool& v) { return OnWillIsFirstWinSetActive(c, v); },
        [this](const Ctx& c, const bool& v) { OnDidIsFirstWinSetActive(c, v); });
    UseState<bool, engine::Ref<ArtCharacterSpineAnim>>(
        "{spineAppear}", spineAppearPlaySpineAnim,
        [](const bool& v, engine::Ref<ArtCharacterSpineAnim>& t) {
            if (t) t->PlaySpineAnim(v);
        },
        [this](const Ctx& c, const bool& v) { return OnWillSpineAppearPlaySpineAnim(c, v); },
        [this](const Ctx& c, const bool& v) { OnDidSpineAppearPlaySpineAnim(c, v); });
    UseStateSetActive(
        "{isShowTapToContinue}", tapToContinueSetActive,
        [this](const Ctx& c, const bool& v) { return OnWillTapToContinueSetActive(c, v); },
        [this](const Ctx& c, const bool& v) { OnDidTapToContinueSetActive(c, v); });
    UseState(
        [this](const Ctx& c, ArtCore::IDataObserver& data) {
            onFlyCardItemEnd(std::dynamic_pointer_cast<Logic::Pb::IRouteContext>(c),
                             ActionOnFlyCardItemEnd.As(data));
        },
        std::vector<std::string>{"actionOnFlyCardItemEnd"});
    ArtPrefab::Awake();
}

void CelebrateByLeadItemPrefab::Apply(ArtCore::ArtPrefab& prefab,
                                      const engine::view::ComponentFields& fields) {
    auto& view = dynamic_cast<CelebrateByLeadItemPrefab&>(prefab);
    for (const auto& entry : fields.Items("bindings")) {
        const std::string list = entry.String("list");
        if (list == "isFirstWinSetActive")
            view.isFirstWinSetActive = ArtCore::ObjectTargets(entry);
        else if (list == "tapToContinueSetActive")
            view.tapToContinueSetActive = ArtCore::ObjectTargets(entry);
        else if (list == "spineAppearPlaySpineAnim")
            for (auto* c : entry.Refs("targets"))
                if (auto* t = dynamic_cast<ArtCharacterSpineAnim*>(c))
                    view.spineAppearPlaySpineAnim.emplace_back(t);
    }
    if (auto* celebrate = dynamic_cast<ArtCelebrateByLeadItemPrefab*>(&view))
        if (auto* text = fields.RefAs<engine::ui::Text>("firstPassText")) celebrate->firstPassText = text;
}

}  // namespace Gen

float ArtCelebrateByLeadItemPrefab::ScaleFor(float layoutY) {
    constexpr float standard = 11.7f;
    return layoutY < standard ? layoutY / standard : 1.0f;
}

void ArtCelebrateByLeadItemPrefab::AutoLayout() {
    const float v = Infrastructure::Layout::LayoutControl::GetLayoutY(11.7f);
    if (v >= 11.7f) return;
    const float scale = ScaleFor(v);
    GetTransform()->localScale = {scale, scale, scale};
}

void ArtCelebrateByLeadItemPrefab::Awake() {
    CelebrateByLeadItemPrefab::Awake();
    if (firstPassText) firstPassText->SetColor(alphaColor);
}

void ArtCelebrateByLeadItemPrefab::Start() {
    CelebrateByLeadItemPrefab::Start();
    AutoLayout();
}

void RegisterLeadUiComponents() {
    using engine::view::ComponentFields;
    Gen::CelebrateByLeadItemPrefab::Register<ArtCelebrateByLeadItemPrefab>();
    engine::view::ComponentRegistry::Register<ArtCharacterSpineAnim>(
        "ArtCharacterSpineAnim", [](engine::Component& c, const ComponentFields& f) {
            auto& v = dynamic_cast<ArtCharacterSpineAnim&>(c);
            if (auto* s = f.RefAs<engine::fx::SkeletonAnimation>("skeletonAnimation"))
                v.skeletonAnimation = s;
            if (auto* l = f.RefAs<Logic::Ui::UiLogic>("uiLogic")) v.uiLogic = l;
            v.spineAppearAnimationName = f.String("spineAppearAnimationName", v.spineAppearAnimationName);
            v.spineAppearDisappearName = f.String("spineAppearDisappearName", v.spineAppearDisappearName);
            v.spineAppearLoopName = f.String("spineAppearLoopName", v.spineAppearLoopName);
        });
}

}  // namespace ArtLeadUi
