#pragma once
// What the home screen asks of the teams feature: whether it is switched on, the free lives
// team mates sent, the team free-lives popup and the guide to teams.
//
//   if (Teams::TeamServices::Team()->TeamSwitch()) ...
//   Teams::TeamServices::FreeLife()->Use(info->ReplyID(), [](const FreeLifeUseResponse& r) { ... });
//
// Each lookup asks UiModule for the feature's data service (tests install theirs with
// UiModule::Initialize) and answers a stand-in when the feature registered none: teams off, no free lives, no
// guide due. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Teams {

class ITeamService {
public:
    virtual ~ITeamService() = default;
    virtual bool TeamSwitch() const = 0;
};

class IFreeLifeInfo {
public:
    virtual ~IFreeLifeInfo() = default;
    virtual std::string ReplyID() const = 0;
};

struct FreeLifeUseResponse {
    bool IsSuccess = false;
};

class IFreeLifeService {
public:
    using FreeLifeList = std::vector<std::shared_ptr<const IFreeLifeInfo>>;
    using UseCallback = std::function<void(const FreeLifeUseResponse&)>;

    virtual ~IFreeLifeService() = default;
    // The free lives sent by team mates and not used yet.
    virtual FreeLifeList GetFreeLifeInfo() = 0;
    // Claims one on the server; `callback` gets the answer later, on the main thread.
    virtual void Use(const std::string& replyId, UseCallback callback) = 0;
    // The team's free-lives popup (no parameter, no close action).
    virtual void ShowFreeLivesPopup() = 0;
    // `onChange` runs on every change of the list until Unsubscribe(token) with the token returned;
    // a service whose list never changes (the stand-in's) keeps no subscriber.
    virtual std::size_t Subscribe(std::function<void()> onChange) {
        (void)onChange;
        return 0;
    }
    virtual void Unsubscribe(std::size_t token) { (void)token; }
};

class IGuideService {
public:
    virtual ~IGuideService() = default;
    virtual bool CanGuide() = 0;
    // `finishCb` when the guide ends.
    virtual void DoGuide(std::function<void()> finishCb) = 0;
};

class TeamServiceStandIn final : public ITeamService {
public:
    bool TeamSwitch() const override { return false; }
};

class FreeLifeServiceStandIn final : public IFreeLifeService {
public:
    FreeLifeList GetFreeLifeInfo() override { return {}; }
    // Nothing can be claimed: the answer is a failure, at once.
    void Use(const std::string&, UseCallback callback) override {
        if (callback) callback(FreeLifeUseResponse{false});
    }
    void ShowFreeLivesPopup() override {}
};

class GuideServiceStandIn final : public IGuideService {
public:
    bool CanGuide() override { return false; }
    void DoGuide(std::function<void()> finishCb) override {
        if (finishCb) finishCb();
    }
};

class TeamServices {
public:
    TeamServices() = delete;

    static std::shared_ptr<ITeamService> Team();
    static std::shared_ptr<IFreeLifeService> FreeLife();
    static std::shared_ptr<IGuideService> Guide();
};

}  // namespace Teams
