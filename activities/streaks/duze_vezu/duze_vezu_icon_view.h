#pragma once
// The pass's home entrance icons: the current task's keys as a ring (DuzeVezuIconView) or a bar
// (DuzeVezuIconView_SmallTown, which flies the keys in one by one and then idles), the countdown
// or end state (DuzeVezuStateView), the corner badge (DuzeVezuAngleMarkView), the fly-in of the
// keys won in the last level, and the taps that open the pass's screens.
//
// Keys won show only once they have flown in: the icon keeps the total it last drew. After a
// won level that completed a task (the should-show-open flag of DuzeVezuIconHelper), the ring is
// drawn full once before the next task's progress. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/entrance/activity_icons.h"
#include "activities/entrance/base_activity_icon_view.h"
#include "activities/entrance/i_play_collect_anim.h"
#include "core/timer/local_date_time.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/anim/string_hash.h"

namespace engine::ui {
class Text;
}
namespace engine::anim {
class Animator;
}
namespace Infrastructure::Component {
class CircleProgress;
}
namespace Infrastructure::Component::Progress {
class ProgressBar;
}
namespace Corvane::AnimationScript::Base {
class AnimationScriptBase;
class AnimationScriptGroup;
}  // namespace Corvane::AnimationScript::Base
namespace Corvane::Activity::Entrance::Ui {
class ActivityCollectAnimView;
}
namespace Corvane::ServerData::Requests::ActivityRelated::Systems::PVE {
class IPveTask;
}
namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu {
class IDuzeVezuSystem;
}
namespace Corvane::ServerData::Requests::ActivityRelated::System::Interface {
class IInfo;
}

namespace Corvane::Activity::Systems::DuzeVezu::IconView {

using PassTask = ServerData::Requests::ActivityRelated::Systems::PVE::IPveTask;
using PassSystem = ServerData::Requests::ActivityRelated::Systems::DuzeVezu::IDuzeVezuSystem;
using PassInfo = ServerData::Requests::ActivityRelated::System::Interface::IInfo;

// The task last drawn was completed by the won level just played: draw it full once more.
bool CanBeFullProgressBar(const std::shared_ptr<PassTask>& task, const std::shared_ptr<PassTask>& lastTask);

// One side of the badge: an exclamation mark, or the number of unclaimed rewards.
struct AngleMark {
    bool exclamation = false;
    bool number = false;
    std::int32_t count = 0;
    bool operator==(const AngleMark&) const = default;
};
AngleMark AngleMarkOf(std::int32_t state, std::int32_t unclaimed);

class DuzeVezuStateView : public engine::Behaviour {
public:
    static constexpr std::int32_t FinishedTextId = 151103;
    static constexpr std::int32_t CompletedTextId = 151102;

    engine::Ref<engine::GameObject> openText;
    engine::Ref<engine::ui::Text> stateText;
    engine::Ref<engine::ui::Text> stateTextShadow;

    void Init(std::shared_ptr<PassInfo> info, std::shared_ptr<PassSystem> system,
              std::function<void()> onFinish);
    void Init(std::int32_t activityType, std::function<void()> onFinish);
    void UpdateUi();
    // Leaves the per-second tick.
    void Release();
    void TimerTick(core::LocalDateTime now);
    bool Ticking() const { return ticking_; }

protected:
    // A destroyed view leaves the tick, so it is never called again.
    void OnDestroy() override { Release(); }

private:
    void DrawTime();
    void SetText(const std::string& text);
    void SetTextActive(bool active);

    std::shared_ptr<PassInfo> _info;
    std::shared_ptr<PassSystem> _system;
    std::function<void()> _onFinish;
    std::shared_ptr<PassTask> _lastTask;
    bool ticking_ = false;
};

class DuzeVezuAngleMarkView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> exclamationLeft, exclamationRight, rewardNumberLeft, rewardNumberRight;
    engine::Ref<engine::ui::Text> rewardCountTextLeft, rewardCountTextRight;

    void Init(Icons::DefaultIcon* icon, Entrance::Ui::ActivityEntranceLocation location);
    void UpdateUi(Entrance::Ui::ActivityEntranceLocation location);

private:
    void DrawPair(engine::GameObject* exclamation, engine::GameObject* number, engine::ui::Text* count);

    Icons::DefaultIcon* _icon = nullptr;
};

// What both layouts share: the model, the state view, the badge, the progress rule and the taps.
class DuzeVezuIconBase : public Entrance::Ui::BaseActivityIconView,
                         public Icons::Interface::IPlayCollectAnim {
public:
    static constexpr std::int32_t NoNetworkTextId = 151012;
    static constexpr std::int32_t CanJoinTextId = 151002;
    static constexpr float TipSeconds = 3;

    engine::Ref<DuzeVezuStateView> stateView;
    engine::Ref<DuzeVezuAngleMarkView> angleMarkView;

    void Init() override;
    void UpdateUi() override { UpdateView(); }
    bool IconEnabled() override;
    std::vector<Entrance::Ui::ActivityUpdateSource> GetNeedUpdateSources() override;
    void IconPressed();

    std::int32_t GetCollectNum() override;
    std::int32_t GetPlayOrder() override;
    void OnEndCollectAnim() override;

    // Redraws the badge and the state view once no key waits for its fly-in.
    void UpdateView();
    void UpdateIconView();
    void UpdateUIProgress();
    std::int32_t ItemCount() const { return _itemCount; }
    const std::shared_ptr<PassTask>& LastTask() const { return _lastTask; }

protected:
    void Start() override;
    void OnDestroy() override;
    // Animates to `share` of the task and calls `done` when it got there.
    virtual void DrawProgress(float share, std::function<void()> done) = 0;
    virtual void AfterUpdateView() {}
    virtual void ProgressInactive() {}
    // What a tap on an ended season opens.
    virtual void OpenEnded();
    void OpenMain();
    std::int32_t State() const;

    std::unique_ptr<Icons::DefaultIcon> _icon;
    std::shared_ptr<PassInfo> _info;
    std::shared_ptr<PassSystem> _system;
    std::int32_t _itemCount = 0;
    std::shared_ptr<PassTask> _lastTask;

private:
    bool registered_ = false;
};

// The standard home screen's icon: a ring and one fly-in of all the keys.
class DuzeVezuIconView : public DuzeVezuIconBase {
public:
    // The ring's drawn share runs from 0.11 to 0.89 of the circle.
    static constexpr float RingScale = 0.78f;
    static constexpr float RingStart = 0.11f;

    engine::Ref<Entrance::Ui::ActivityCollectAnimView> collectView;
    engine::Ref<Infrastructure::Component::CircleProgress> circleProgress;

    AnimationScript::Base::AnimationScriptGroup* GetPlayAsg(std::int32_t collectNum) override;
    bool IsNewCollectAnim() override { return false; }
    void OnEndCollectAnim() override;

protected:
    void DrawProgress(float share, std::function<void()> done) override;

private:
    static engine::Routine WatchFlight(engine::Ref<DuzeVezuIconView> self,
                                       engine::Ref<AnimationScript::Base::AnimationScriptGroup> flight);
};

// The town home's icon: a bar, one flying item per key, an idle animation.
class DuzeVezuIconView_SmallTown : public DuzeVezuIconBase {
public:
    static constexpr std::int32_t OnCollectTrigger = engine::anim::StringToHash("OnCollectTrigger");
    static constexpr std::int32_t OnCollectLastTrigger = engine::anim::StringToHash("OnCollectLastTrigger");

    Icons::CollectFlyIn flyIn;
    engine::Ref<Infrastructure::Component::Progress::ProgressBar> progressBar;
    engine::Ref<engine::anim::Animator> onCollectAni;
    engine::Ref<AnimationScript::Base::AnimationScriptBase> idleAni;
    float playDelay = 0.9f;

    bool IconEnabled() override;
    AnimationScript::Base::AnimationScriptGroup* GetPlayAsg(std::int32_t collectNum) override;
    // The home's collect sequence flies the keys itself: no feature module's plug-in carries them.
    bool IsNewCollectAnim() override { return false; }
    void OnEndCollectAnim() override;
    std::int32_t GetLocationIndex() const { return activityEntranceIndex; }
    void PlayCollectTouchAnim();
    void OnCollectAnimEnd() { OnEndCollectAnim(); }
    // One flying key has started.
    void PlayCollectScaleAnim();

protected:
    void DrawProgress(float share, std::function<void()> done) override;
    void AfterUpdateView() override { PlayIdle(); }
    void ProgressInactive() override;
    void OpenEnded() override;

private:
    void Fire(std::int32_t trigger);
    void PlayIdle();
};

// The icons' and their parts' components, for view assets. Once, at start-up.
void RegisterDuzeVezuIconViews();

}  // namespace Corvane::Activity::Systems::DuzeVezu::IconView
