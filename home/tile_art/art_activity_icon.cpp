#include "home/tile_art/art_activity_icon.h"

#include <chrono>
#include <cstdio>

#include "core/timer/grand_tick_timer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view/component_registry.h"
#include "ui_kit/views/art_view_extend.h"

namespace ArtTile::ArtActivityIcon {

namespace {

engine::ui::RectTransform* RectOf(const engine::Ref<engine::ui::Image>& image) {
    return image ? dynamic_cast<engine::ui::RectTransform*>(image->GetTransform()) : nullptr;
}

void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

GrandTickTimer::TickCallback TickOf(ArtCountdownTimeView* view) {
    return {view, static_cast<void (ArtCountdownTimeView::*)(core::LocalDateTime)>(
                      &ArtCountdownTimeView::TimerTick)};
}

}  // namespace

// ---- ArtActivityIconProgressView

void ArtActivityIconProgressView::SetCurrentProgress(std::int32_t count) {
    _currentCount = count;
    Redraw();
}

void ArtActivityIconProgressView::SetMaxProgress(std::int32_t count) {
    _maxCount = count;
    Redraw();
}

void ArtActivityIconProgressView::Redraw() {
    if (_maxCount < 1) return;
    auto* back = RectOf(bg);
    auto* fill = RectOf(fg);
    if (back && fill) {
        // A sliver shows even at nothing.
        const float current = _currentCount == 0 ? 0.001f : static_cast<float>(_currentCount);
        auto size = fill->SizeDelta();
        size.x = current / static_cast<float>(_maxCount) * (back->SizeDelta().x - 0.09f);
        fill->SetSizeDelta(size);
    }
    SetProgressText();
}

void ArtActivityIconProgressView::SetProgressText() {
    if (!progressText || _maxCount < 1) return;
    const float percent = static_cast<float>(_currentCount) / static_cast<float>(_maxCount) * 100.0f;
    std::string text = std::to_string(static_cast<std::int32_t>(percent));
    text += "%";
    progressText->SetText(text);
}

// ---- ArtCountdownTimeView

std::string ArtCountdownTimeView::GetTimerStrForActivity(std::int32_t seconds) {
    if (seconds > 86399) {
        const std::int32_t days = seconds / 86400;
        std::string text = std::to_string(days);
        text += "d ";
        text += std::to_string(seconds / 3600 - 24 * days);
        text += "h";
        return text;
    }
    const std::int32_t hours = seconds / 3600;
    const std::int32_t minutes = seconds / 60 - 60 * hours;
    const std::int32_t rest = seconds % 3600 - 60 * minutes;
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, rest);
    return text;
}

void ArtCountdownTimeView::PlayCountdown(std::int32_t countDownTime) {
    if (countDownTime < 0) return;
    // The end is a wall-clock date: no time-zone conversion.
    _endDateTime = core::LocalDateTime{} + std::chrono::seconds(countDownTime);
    TimerTick(core::LocalNow());
}

void ArtCountdownTimeView::TimerTick(core::LocalDateTime now) {
    if (!_endDateTime) return;
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(*_endDateTime - now).count();
    if (left < 0) return;
    TimerTick(static_cast<std::int32_t>(left));
}

void ArtCountdownTimeView::TimerTick(std::int32_t seconds) {
    const std::string text = GetTimerStrForActivity(seconds);
    Write(timerText, text);
    Write(timerTextShadow, text);
}

void ArtCountdownTimeView::OnEnable() {
    ArtView::OnEnable();
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::UI, TickOf(this));
    ticking_ = true;
}

void ArtCountdownTimeView::OnDisable() {
    if (ticking_) GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::UI, TickOf(this));
    ticking_ = false;
    ArtView::OnDisable();
}

// ---- ArtActivityIconAnim

void ArtActivityIconAnim::PlayAnimation(const std::string& state) {
    if (state == IconData::IconAnimatorStateStop || state == IconData::IconAnimatorStateIdle) {
        if (normalAni) normalAni->Play(state);
    } else if (state == IconData::IconAnimatorStateCollect) {
        if (collectAni) collectAni->Play(state);
    }
}

// ---- the icon view

namespace Gen {

void ActivityIconUIPrefab::Awake() {
    using Ctx = ArtCore::ContextPtr;
    UseStateSetText(
        "{iconData.statusText}", statusSetText,
        [this](const Ctx& c, const std::string& v) { return OnWillStatusSetText(c, v); },
        [this](const Ctx& c, const std::string& v) { OnDidStatusSetText(c, v); });
    UseStateSetText(
        "{iconData.rewardNumber}", rewardSetText,
        [this](const Ctx& c, const std::string& v) { return OnWillRewardSetText(c, v); },
        [this](const Ctx& c, const std::string& v) { OnDidRewardSetText(c, v); });
#define CORVANE_ICON_ACTIVE(Format, List, Binding)                                           \
    UseStateSetActive(                                                                       \
        Format, List, [this](const Ctx& c, const bool& v) { return OnWill##Binding(c, v); }, \
        [this](const Ctx& c, const bool& v) { OnDid##Binding(c, v); })
    CORVANE_ICON_ACTIVE("{iconData.angleMaskDirection:in(Left)}", angleMaskDirectionLeftSetActive,
                        AngleMaskDirectionLeftSetActive);
    CORVANE_ICON_ACTIVE("{iconData.angleMaskDirection:in(Right)}", angleMaskDirectionRightSetActive,
                        AngleMaskDirectionRightSetActive);
    CORVANE_ICON_ACTIVE("{iconData.angleMaskType:in(Reward)}", angleMaskTypeRewardSetActive,
                        AngleMaskTypeRewardSetActive);
    CORVANE_ICON_ACTIVE("{iconData.angleMaskType:in(Warning)}", angleMaskTypeWarningSetActive,
                        AngleMaskTypeWarningSetActive);
    CORVANE_ICON_ACTIVE("{iconData.statusUiType:in(Open)}", statusUiTypeOpenSetActive,
                        StatusUiTypeOpenSetActive);
    CORVANE_ICON_ACTIVE("{iconData.statusUiType:in(Activity)}", statusUiTypeActivitySetActive,
                        StatusUiTypeActivitySetActive);
    CORVANE_ICON_ACTIVE("{iconData.statusUiType:in(Countdown)}", statusUiTypeCountdownSetActive,
                        StatusUiTypeCountdownSetActive);
    UseState<std::int32_t, engine::Ref<ArtCountdownTimeView>>(
        "{iconData.countdownTime}", countdownTimePlayCountdown,
        [](const std::int32_t& v, engine::Ref<ArtCountdownTimeView>& t) {
            if (t) t->PlayCountdown(v);
        },
        [this](const Ctx& c, const std::int32_t& v) { return OnWillCountdownTimePlayCountdown(c, v); },
        [this](const Ctx& c, const std::int32_t& v) { OnDidCountdownTimePlayCountdown(c, v); });
    CORVANE_ICON_ACTIVE("{iconData.progressState}", progressSetActive, ProgressSetActive);
    UseState<std::int32_t, engine::Ref<ArtActivityIconProgressView>>(
        "{iconData.progress}", progressSetCurrentProgress,
        [](const std::int32_t& v, engine::Ref<ArtActivityIconProgressView>& t) {
            if (t) t->SetCurrentProgress(v);
        },
        [this](const Ctx& c, const std::int32_t& v) { return OnWillProgressSetCurrentProgress(c, v); },
        [this](const Ctx& c, const std::int32_t& v) { OnDidProgressSetCurrentProgress(c, v); });
    UseState<std::int32_t, engine::Ref<ArtActivityIconProgressView>>(
        "{iconData.total}", totalSetMaxProgress,
        [](const std::int32_t& v, engine::Ref<ArtActivityIconProgressView>& t) {
            if (t) t->SetMaxProgress(v);
        },
        [this](const Ctx& c, const std::int32_t& v) { return OnWillTotalSetMaxProgress(c, v); },
        [this](const Ctx& c, const std::int32_t& v) { OnDidTotalSetMaxProgress(c, v); });
    UseStateSetText(
        "{iconData.rank}", rankSetText,
        [this](const Ctx& c, const std::string& v) { return OnWillRankSetText(c, v); },
        [this](const Ctx& c, const std::string& v) { OnDidRankSetText(c, v); });
    CORVANE_ICON_ACTIVE("{iconData.showRank}", showRankSetActive, ShowRankSetActive);
    CORVANE_ICON_ACTIVE("{iconData.activityType:in(pve)}", activityTypePveSetActive,
                        ActivityTypePveSetActive);
    CORVANE_ICON_ACTIVE("{iconData.activityType:in(pvp)}", activityTypePvpSetActive,
                        ActivityTypePvpSetActive);
#undef CORVANE_ICON_ACTIVE
    UseState<std::string, engine::Ref<ArtActivityIconAnim>>(
        "{iconData.iconAnimatorState}", iconAnimatorPlayAnimation,
        [](const std::string& v, engine::Ref<ArtActivityIconAnim>& t) {
            if (t) t->PlayAnimation(v);
        },
        [this](const Ctx& c, const std::string& v) { return OnWillIconAnimatorPlayAnimation(c, v); },
        [this](const Ctx& c, const std::string& v) { OnDidIconAnimatorPlayAnimation(c, v); });
    UseState<std::string, engine::Ref<ArtActivityIconUIPrefab>>(
        "{playCollectAnimation}", playCollectAnimationPlayCollectAnimation,
        [](const std::string& v, engine::Ref<ArtActivityIconUIPrefab>& t) {
            if (t) t->PlayCollectAnimation(v);
        },
        [this](const Ctx& c, const std::string& v) {
            return OnWillPlayCollectAnimationPlayCollectAnimation(c, v);
        },
        [this](const Ctx& c, const std::string& v) { OnDidPlayCollectAnimationPlayCollectAnimation(c, v); });
    UseState(
        [this](const Ctx& c, ArtCore::IDataObserver& data) {
            onClickIcon(std::dynamic_pointer_cast<Logic::Pb::IRouteContext>(c),
                        data.Get(ActionOnClickIcon.Keys()));
        },
        std::vector<std::string>{"actionOnClickIcon"});
    ArtPrefab::Awake();
}

void ActivityIconUIPrefab::ClickIcon() {
    auto data = Data();
    if (!data) return;
    ActionOnClickIcon.Set(ContextOr(ActionOnClickIcon.Key()), *data, data->Get(scheme_.iconData.Keys()));
}

void ActivityIconUIPrefab::Apply(ArtCore::ArtPrefab& prefab, const engine::view::ComponentFields& fields) {
    auto& view = dynamic_cast<ActivityIconUIPrefab&>(prefab);
    auto typed = [](const engine::view::ComponentFields& entry, auto& list) {
        using Target = std::remove_pointer_t<decltype(list.front().Get())>;
        for (auto* c : entry.Refs("targets"))
            if (auto* t = dynamic_cast<Target*>(c)) list.emplace_back(t);
    };
    for (const auto& entry : fields.Items("bindings")) {
        const std::string list = entry.String("list");
        if (list == "statusSetText")
            view.statusSetText = ArtCore::TextTargets(entry);
        else if (list == "rewardSetText")
            view.rewardSetText = ArtCore::TextTargets(entry);
        else if (list == "rankSetText")
            view.rankSetText = ArtCore::TextTargets(entry);
        else if (list == "angleMaskDirectionLeftSetActive")
            view.angleMaskDirectionLeftSetActive = ArtCore::ObjectTargets(entry);
        else if (list == "angleMaskDirectionRightSetActive")
            view.angleMaskDirectionRightSetActive = ArtCore::ObjectTargets(entry);
        else if (list == "angleMaskTypeRewardSetActive")
            view.angleMaskTypeRewardSetActive = ArtCore::ObjectTargets(entry);
        else if (list == "angleMaskTypeWarningSetActive")
            view.angleMaskTypeWarningSetActive = ArtCore::ObjectTargets(entry);
        else if (list == "statusUiTypeOpenSetActive")
            view.statusUiTypeOpenSetActive = ArtCore::ObjectTargets(entry);
        else if (list == "statusUiTypeActivitySetActive")
            view.statusUiTypeActivitySetActive = ArtCore::ObjectTargets(entry);
        else if (list == "statusUiTypeCountdownSetActive")
            view.statusUiTypeCountdownSetActive = ArtCore::ObjectTargets(entry);
        else if (list == "progressSetActive")
            view.progressSetActive = ArtCore::ObjectTargets(entry);
        else if (list == "showRankSetActive")
            view.showRankSetActive = ArtCore::ObjectTargets(entry);
        else if (list == "activityTypePveSetActive")
            view.activityTypePveSetActive = ArtCore::ObjectTargets(entry);
        else if (list == "activityTypePvpSetActive")
            view.activityTypePvpSetActive = ArtCore::ObjectTargets(entry);
        else if (list == "countdownTimePlayCountdown")
            typed(entry, view.countdownTimePlayCountdown);
        else if (list == "progressSetCurrentProgress")
            typed(entry, view.progressSetCurrentProgress);
        else if (list == "totalSetMaxProgress")
            typed(entry, view.totalSetMaxProgress);
        else if (list == "iconAnimatorPlayAnimation")
            typed(entry, view.iconAnimatorPlayAnimation);
        else if (list == "playCollectAnimationPlayCollectAnimation")
            typed(entry, view.playCollectAnimationPlayCollectAnimation);
    }
    if (auto* icon = dynamic_cast<ArtActivityIconUIPrefab*>(&view)) {
        if (auto* a = fields.RefAs<engine::anim::Animator>("animator"))
            icon->animator = engine::Ref<engine::anim::Animator>(a);
        if (auto* a = fields.RefAs<engine::anim::Animator>("collectAnimator"))
            icon->collectAnimator = engine::Ref<engine::anim::Animator>(a);
    }
    // A button of the icon writes its action key.
    if (auto* button = fields.RefAs<engine::ui::Button>("clickIcon"))
        button->onClick.Add([self = engine::Ref<ActivityIconUIPrefab>(&view)] {
            if (self) self->ClickIcon();
        });
}

}  // namespace Gen

void ArtActivityIconUIPrefab::PlayCollectAnimation(const std::string& triggerName) {
    if (collectAnimator) collectAnimator->Play(triggerName, 0, 0);
}

void ArtActivityIconUIPrefab::OnDidProgressSetCurrentProgress(const ArtCore::ContextPtr&,
                                                              const std::int32_t&) {
    if (animator) animator->Play("icon_collect_ani");
}

void RegisterActivityIconComponents() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    Gen::ActivityIconUIPrefab::Register<ArtActivityIconUIPrefab>();
    ComponentRegistry::Register<ArtActivityIconProgressView>(
        "ArtActivityIconProgressView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = dynamic_cast<ArtActivityIconProgressView&>(c);
            if (auto* i = f.RefAs<engine::ui::Image>("bg")) v.bg = engine::Ref<engine::ui::Image>(i);
            if (auto* i = f.RefAs<engine::ui::Image>("fg")) v.fg = engine::Ref<engine::ui::Image>(i);
            if (auto* t = f.RefAs<engine::ui::Text>("progressText"))
                v.progressText = engine::Ref<engine::ui::Text>(t);
        });
    ComponentRegistry::Register<ArtCountdownTimeView>(
        "ArtCountdownTimeView", [](engine::Component& c, const ComponentFields& f) {
            auto& v = dynamic_cast<ArtCountdownTimeView&>(c);
            if (auto* t = f.RefAs<engine::ui::Text>("timerText"))
                v.timerText = engine::Ref<engine::ui::Text>(t);
            if (auto* t = f.RefAs<engine::ui::Text>("timerTextShadow"))
                v.timerTextShadow = engine::Ref<engine::ui::Text>(t);
        });
    ComponentRegistry::Register<ArtActivityIconAnim>(
        "ArtActivityIconAnim", [](engine::Component& c, const ComponentFields& f) {
            auto& v = dynamic_cast<ArtActivityIconAnim&>(c);
            if (auto* a = f.RefAs<engine::anim::Animator>("normalAni"))
                v.normalAni = engine::Ref<engine::anim::Animator>(a);
            if (auto* a = f.RefAs<engine::anim::Animator>("collectAni"))
                v.collectAni = engine::Ref<engine::anim::Animator>(a);
        });
}

}  // namespace ArtTile::ArtActivityIcon
