#pragma once
// The generic entrance icons of events: state models (DefaultIcon for the on-device events,
// DefaultZurIcon for the client races) and the reporters that write an event's state as icon
// data into the icon's art view: a countdown, a status text, a corner mark, a progress bar or a
// rank. Items earned since the icon last showed its data are shown only once they arrived.
//
//   // on the icon's view asset: ActivityPveIconViewReporter { activityType: 2, uiPrefab: ... }
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "activities/core/activity_interfaces.h"
#include "activities/core/pve_system.h"
#include "activities/entrance/base_activity_icon_view.h"
#include "activities/entrance/i_play_collect_anim.h"
#include "activities/i_pvp_system.h"
#include "core/delegate.h"
#include "core/event_bus/event_trigger.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace Corvane::Activity::Entrance::Ui {
class ActivityCollectMultiAnimView;
}

namespace Corvane::AnimationScript::Base {
class AnimationScriptBase;
}

namespace ArtTile::ArtActivityIcon {
class ArtActivityIconUIPrefab;
struct IconData;
}  // namespace ArtTile::ArtActivityIcon

namespace Corvane::Activity::Icons {

namespace Rel = ServerData::Requests::ActivityRelated;
using Entrance::Ui::ActivityEntranceLocation;
using Entrance::Ui::BaseActivityIconView;
using Rel::ActivityUpdateSource;

enum class ActivityClassification : std::int32_t { Pvp = 0, Pve = 1 };

// The items of one fly-in into an icon: each arrives playDelay after its start; the last one
// ends the icon's collect animation.
struct CollectFlyIn {
    engine::Ref<Entrance::Ui::ActivityCollectMultiAnimView> collectMultiView;
    engine::Ref<AnimationScript::Base::AnimationScriptBase> onCollectParticle;
    std::int32_t _onCollectNumMax = 0;
    std::int32_t _onCollectNumNow = 0;

    // The group of `num` items for the icon's column; each item's start calls onItemStart.
    AnimationScript::Base::AnimationScriptGroup* Build(ActivityEntranceLocation location, std::int32_t num,
                                                       std::function<void()> onItemStart);
    // Counts one arrival; true for the last.
    bool Arrive() { return ++_onCollectNumNow >= _onCollectNumMax; }
    // Starts on `icon`: waits `delay`, then calls `arrived` unless the icon went.
    static void ArriveAfter(BaseActivityIconView& icon, float delay, std::function<void()> arrived);
    void PlayParticle(const BaseActivityIconView& icon) const;
};

namespace Interface {

class IIcon {
public:
    virtual ~IIcon() = default;
    virtual bool IconEnabled() = 0;
    virtual std::string IconText() = 0;
    virtual bool HasTimer() = 0;
    virtual bool HasUnclaimedRewardMark() = 0;
    virtual std::int32_t GetUnclaimedRewardCount() = 0;
    virtual bool HasQuestionMark() = 0;
};

}  // namespace Interface

// What an icon shows for a state (the client and the on-device states share their numbers) and
// an unclaimed reward count; the timer text is the countdown to the loop's end.
struct IconState {
    static bool Enabled(std::int32_t state, std::int32_t unclaimed);
    static std::string Text(std::int32_t state, const std::function<std::string()>& timerText);
    static bool HasQuestionMark(std::int32_t state, std::int32_t unclaimed) {
        return state == 10 || unclaimed > 0;
    }
    // The countdown text from now to the end (local clock, Unix milliseconds of its fields).
    static std::string TimerTextTo(std::optional<std::int64_t> endUnixMs);
};

class DefaultIcon : public Interface::IIcon {
public:
    void Init(std::shared_ptr<Rel::System::Interface::IInfo> info,
              std::shared_ptr<Rel::System::Interface::ISystem> system);
    std::shared_ptr<Rel::System::Interface::IInfo> GetInfo() const { return _info; }
    std::shared_ptr<Rel::System::Interface::ISystem> GetSystem() const { return _system; }

    bool IconEnabled() override { return IconState::Enabled(State(), GetUnclaimedRewardCount()); }
    std::string IconText() override;
    bool HasTimer() override { return State() == 20; }
    bool HasUnclaimedRewardMark() override { return GetUnclaimedRewardCount() > 0; }
    std::int32_t GetUnclaimedRewardCount() override {
        return _system ? _system->GetUnclaimedRewardCount() : 0;
    }
    bool HasQuestionMark() override { return IconState::HasQuestionMark(State(), GetUnclaimedRewardCount()); }
    std::string TimerText();

private:
    std::int32_t State() const { return _info ? static_cast<std::int32_t>(_info->GetState()) : 0; }

    std::shared_ptr<Rel::System::Interface::IInfo> _info;
    std::shared_ptr<Rel::System::Interface::ISystem> _system;
};

class DefaultZurIcon : public Interface::IIcon {
public:
    void Init(std::shared_ptr<const Activities::IInfo> info, std::shared_ptr<Activities::IPvpSystem> system);
    std::shared_ptr<const Activities::IInfo> GetInfo() const { return _info; }
    std::shared_ptr<Activities::IPvpSystem> GetSystem() const { return _system; }

    bool IconEnabled() override { return IconState::Enabled(State(), GetUnclaimedRewardCount()); }
    std::string IconText() override;
    bool HasTimer() override { return State() == 20; }
    bool HasUnclaimedRewardMark() override { return GetUnclaimedRewardCount() > 0; }
    std::int32_t GetUnclaimedRewardCount() override {
        return _system ? _system->GetUnclaimedRewardCount() : 0;
    }
    bool HasQuestionMark() override { return IconState::HasQuestionMark(State(), GetUnclaimedRewardCount()); }
    std::string TimerText();

private:
    std::int32_t State() const { return _info ? static_cast<std::int32_t>(_info->GetState()) : 0; }

    std::shared_ptr<Activities::IPvpSystem> _system;
    std::shared_ptr<const Activities::IInfo> _info;
};

class ActivityIconViewHelper {
public:
    using UpdateAction = core::Delegate<void(std::int32_t)>;

    // Set by a won level; a tap on an on-device icon clears it. Only the PvE icons read it.
    static void SetShouldShowOpen(bool isOpen);
    static bool ShouldShowOpen();
    // An action already in the list is not added again.
    static void AddUpdateIconViewAction(const UpdateAction& action);
    static void RemoveUpdateIconViewAction(const UpdateAction& action);
    static void UpdateIconView(std::int32_t activityType);
    // A race's popups on a tap: `join` while joinable, `popup` while it runs or holds its end.
    // The race registers them at start-up; a later registration replaces the earlier.
    using OpenPopup = std::function<void()>;
    static void RegisterClickPopups(std::int32_t activityType, OpenPopup join, OpenPopup popup);
    // The race's join popup; a type without one shows the join tip.
    static void OpenJoinPopupWhenClick(std::int32_t activityType);
    // The race's popup, or nothing for a type without one.
    static void OpenPopupWhenClick(std::int32_t activityType);
    // Shows a tip of the text table for 3 seconds.
    static void ShowTip(std::int32_t textId, const std::string& defaultText);
};

// The corner mark of a state and unclaimed count.
std::string AngleMaskTypeOf(std::int32_t state, std::int32_t unclaimed);
std::string AngleMaskDirectionOf(ActivityEntranceLocation location);

class ActivityIconViewReporter : public BaseActivityIconView, public Interface::IPlayCollectAnim {
public:
    engine::Ref<ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab> uiPrefab;
    CollectFlyIn flyIn;
    ActivityClassification activityClassification = ActivityClassification::Pve;
    float playDelay = 0.9f;

    void Init() override;
    void UpdateUi() override;
    bool IconEnabled() override { return _icon && _icon->IconEnabled(); }
    std::vector<ActivityUpdateSource> GetNeedUpdateSources() override;
    void IconPressed();

    std::int32_t GetCollectNum() override { return 0; }
    AnimationScript::Base::AnimationScriptGroup* GetPlayAsg(std::int32_t) override { return nullptr; }
    std::int32_t GetPlayOrder() override;
    void OnEndCollectAnim() override;
    void UpdateIconView(std::int32_t activityType);

    virtual void UpdateItemCount() = 0;
    virtual std::string GetStatusText() = 0;
    virtual std::string GetStatusUiType() = 0;
    virtual std::pair<std::int32_t, std::int32_t> GetTaskProgress() { return {0, 0}; }
    virtual std::int32_t GetRank() { return 1; }

    // The icon data the reporter writes now.
    ArtTile::ArtActivityIcon::IconData BuildIconData();

protected:
    virtual void InitInfo();
    virtual void InitSystem();
    void UpdateData();
    std::int32_t State() const { return Info ? static_cast<std::int32_t>(Info->GetState()) : 0; }
    std::int32_t Unclaimed() const { return System ? System->GetUnclaimedRewardCount() : 0; }
    void OnDestroy() override;

    std::unique_ptr<DefaultIcon> _icon;
    std::shared_ptr<Rel::System::Interface::ISystem> System;
    std::shared_ptr<Rel::System::Interface::IInfo> Info;
    Rel::ActivityType ActivityType = Rel::ActivityType::Unknown;

private:
    void BackHome(Basic::EventBus::EventParam* param);

    std::pair<std::int32_t, std::int32_t> _progress{0, 0};
    std::int32_t _rewardNumber = 0;
    std::string _angleMaskType, _statusUiType, _statusText;
    bool registered_ = false;
};

class ActivityPveIconViewReporter : public ActivityIconViewReporter {
public:
    void Init() override;
    void UpdateUi() override;
    void UpdateItemCount() override;
    std::int32_t GetCollectNum() override;
    AnimationScript::Base::AnimationScriptGroup* GetPlayAsg(std::int32_t collectNum) override;
    void OnEndCollectAnim() override;
    std::string GetStatusText() override;
    std::string GetStatusUiType() override;
    std::pair<std::int32_t, std::int32_t> GetTaskProgress() override;
    bool CanBeFullProgressBar() const;

private:
    std::shared_ptr<Rel::Systems::PVE::IPveSystem> PveSystem() const {
        return std::dynamic_pointer_cast<Rel::Systems::PVE::IPveSystem>(System);
    }
    std::shared_ptr<Rel::Systems::PVE::IPveTask> CurrentTask() const;

    std::int32_t _itemCount = 0;
    std::shared_ptr<Rel::Systems::PVE::IPveTask> _lastTask;
};

// The client events' icons: the race's state and its player's cups and rank.
class ActivityIconViewZurReporter : public BaseActivityIconView, public virtual Interface::IPlayCollectAnim {
public:
    static constexpr const char* ActivityIconPressed = "ActivityIconPressed";

    engine::Ref<ArtTile::ArtActivityIcon::ArtActivityIconUIPrefab> uiPrefab;
    CollectFlyIn flyIn;
    ActivityClassification activityClassification = ActivityClassification::Pvp;
    float playDelay = 0.9f;

    void Init() override;
    void UpdateUi() override;
    bool IconEnabled() override { return _icon && _icon->IconEnabled(); }
    std::vector<ActivityUpdateSource> GetNeedUpdateSources() override;
    void IconPressed();

    std::int32_t GetCollectNum() override { return 0; }
    AnimationScript::Base::AnimationScriptGroup* GetPlayAsg(std::int32_t) override { return nullptr; }
    std::int32_t GetPlayOrder() override;
    void OnEndCollectAnim() override;
    void UpdateIconView(std::int32_t activityType);

    virtual std::string GetStatusText() = 0;
    virtual std::string GetStatusUiType() = 0;
    // Chooses the icon's look before each refresh; the base has one look.
    virtual void InitPrefab(const std::shared_ptr<const Activities::IInfo>& /*info*/,
                            const std::shared_ptr<Activities::IPvpSystem>& /*system*/) {}
    virtual void UpdateLastShowData();
    virtual void UpdateNowSystemData() {}
    virtual std::pair<std::int32_t, std::int32_t> GetTaskProgress() { return {0, 0}; }
    virtual std::int32_t GetRank() { return 1; }
    virtual std::int32_t GetShowRank() { return GetRank(); }

    virtual ArtTile::ArtActivityIcon::IconData BuildIconData();

protected:
    virtual void InitSystem();
    std::int32_t State() const { return Info ? static_cast<std::int32_t>(Info->GetState()) : 0; }
    std::int32_t Unclaimed() const { return System ? System->GetUnclaimedRewardCount() : 0; }
    void OnDestroy() override;

    std::unique_ptr<DefaultZurIcon> _icon;
    std::shared_ptr<Activities::IPvpSystem> System;
    std::shared_ptr<const Activities::IInfo> Info;

private:
    std::pair<std::int32_t, std::int32_t> _progress{0, 0};
    std::int32_t _rewardNumber = 0;
    std::string _angleMaskType;
    bool registered_ = false;
};

// A race icon: new cups and the new rank show once the cups have flown in.
class ActivityPvpIconViewReporter : public ActivityIconViewZurReporter {
public:
    void UpdateNowSystemData() override;
    std::int32_t GetCollectNum() override;
    AnimationScript::Base::AnimationScriptGroup* GetPlayAsg(std::int32_t collectNum) override;
    // One cup's collect, started as it sets off: it arrives playDelay later and plays the
    // icon's collect state; the last one shows the new data.
    virtual engine::Routine OnCollect();
    void UpdateLastShowData() override;
    std::int32_t GetShowRank() override { return LastShowRank; }
    std::int32_t GetRank() override;
    std::string GetStatusText() override;
    std::string GetStatusUiType() override;
    ArtTile::ArtActivityIcon::IconData BuildIconData() override;

    std::int32_t LastShowRank = 0;

protected:
    std::int32_t LastItemCount() const { return _lastItemCount; }
    std::int32_t NowItemCount() const { return _nowItemCount; }

private:
    std::int32_t _lastItemCount = 0;
    std::int32_t _nowItemCount = 0;
};

}  // namespace Corvane::Activity::Icons
