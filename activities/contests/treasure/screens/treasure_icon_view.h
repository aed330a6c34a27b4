#pragma once
// The treasure events' home entrance icons: the bar of the current task with its reward, the
// countdown, the fly-in number of the tiles a won level brought, and the tap that opens the
// event popup. The icon only reads the event.
//
// The bar keeps the task it last showed: after a won level the home flow's collect item flies
// the number in and then runs the bar through every task from that one to the current one.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "activities/contests/treasure/screens/treasure_progress_view.h"
#include "activities/contests/treasure/screens/treasure_screen_traits.h"
#include "activities/entrance/activity_icons.h"
#include "activities/entrance/activity_timer_view.h"
#include "activities/entrance/base_activity_icon_view.h"
#include "engine/ref.h"
#include "home/view/home_anim.h"
#include "ui_kit/widgets/object_template.h"

namespace engine::ui {
class Text;
}
namespace Corvane::AnimationScript::Base {
class AnimationScriptGroup;
}
namespace Corvane::ServerData::Requests::ActivityRelated::Systems::Treasure {
class TreasureSystem;
}

namespace Corvane::Activity::Systems::Treasure {

using TreasureRules = ServerData::Requests::ActivityRelated::Systems::Treasure::TreasureSystem;
using TreasureTask = ServerData::Requests::ActivityRelated::Systems::PVE::IPveTask;
using TreasureInfo = ServerData::Requests::ActivityRelated::System::Interface::IInfo;

// The fly-in number: a copy is made for each flight and destroyed at its end.
class TreasureCollectView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> collectText;
    engine::Ref<AnimationScript::Base::AnimationScriptGroup> animationGroup;
    bool _finished = false;
};

// The tasks from `from` to `to` (matched by id), both included, in track order; only `to` when
// `from` is not before it.
std::vector<std::shared_ptr<TreasureTask>> ProgressRunTasks(
    const std::vector<std::shared_ptr<TreasureTask>>& track, const std::shared_ptr<TreasureTask>& from,
    const std::shared_ptr<TreasureTask>& to);

class TreasureIconView : public Entrance::Ui::BaseActivityIconView, public Home::View::IHomeFlowObserver {
public:
    engine::Ref<Entrance::Ui::ActivityTimerView> timerView;
    engine::Ref<TreasureProgressView> progressView;
    ArtCore::ObjectTemplate collectView;

    void Init() override;
    void UpdateUi() override;
    bool IconEnabled() override;
    std::vector<Entrance::Ui::ActivityUpdateSource> GetNeedUpdateSources() override;
    void OnFlowBegin() override {}
    void OnFlowFinish() override;
    void IconPressed();

    // The collect item of the home flow: flies the number in, then runs the bar.
    void PlayCollectAnimation(std::function<void()> finishCb);
    // What the fly-in shows now; 0 when nothing new arrived since the icon last showed the pool.
    std::int32_t CollectNumber();

    const TreasureScreenTraits& Traits() const { return traits_; }
    std::int32_t ItemCount() const { return _itemCount; }
    const std::shared_ptr<TreasureTask>& LastTask() const { return _lastTask; }
    // The flight under way, null when none.
    engine::GameObject* CollectCopy() const { return collectCopy_.Get(); }

protected:
    explicit TreasureIconView(const TreasureScreenTraits& traits) : traits_(traits) {}
    virtual void OpenPopup() = 0;
    void OnDestroy() override;

private:
    std::int32_t PoolTotal() const;
    std::int32_t NewTiles() const { return PoolTotal() - _itemCount; }
    void ShowCurrentProgress();
    void AfterFlight();
    void StartProgressRun();
    void RunEntry(std::uint64_t run, std::vector<std::shared_ptr<TreasureTask>> list, std::size_t i);
    void CallFinish();

    const TreasureScreenTraits& traits_;
    std::unique_ptr<Icons::DefaultIcon> _icon;
    std::shared_ptr<TreasureTask> _lastTask;
    std::shared_ptr<TreasureRules> _system;
    std::shared_ptr<TreasureInfo> _info;
    std::int32_t _itemCount = 0;
    std::function<void()> _finishCb;
    std::uint64_t run_ = 0;
    engine::Ref<engine::GameObject> collectCopy_;
};

// The icons' components for view assets. Once, at start-up.
void RegisterTreasureIconViews();

}  // namespace Corvane::Activity::Systems::Treasure

namespace Corvane::Activity::Systems::GoldenTreasure::IconView {
class GoldenTreasureIconView final : public Treasure::TreasureIconView {
public:
    GoldenTreasureIconView() : TreasureIconView(Treasure::TreasureScreenTraits::Golden()) {}

protected:
    void OpenPopup() override;
};
}  // namespace Corvane::Activity::Systems::GoldenTreasure::IconView

namespace Corvane::Activity::Systems::BountyTreasure::IconView {
class BountyTreasureIconView final : public Treasure::TreasureIconView {
public:
    BountyTreasureIconView() : TreasureIconView(Treasure::TreasureScreenTraits::Bounty()) {}

protected:
    void OpenPopup() override;
};
}  // namespace Corvane::Activity::Systems::BountyTreasure::IconView
