#pragma once
// What the home screen asks of the weekly contest for its rank tip: the contest tab's switch,
// whether a tip for moving into the top three (or out of it) is due, the tip's text, and marking
// the tip as shown.
//
//   if (WeeklyContestIconHelper::GetWeeklyContestTabSwitch() && WeeklyContestIconHelper::NeedShowUpTip())
//       Show(WeeklyContestIconHelper::GetShowTipString());
//
// The contest installs its service with SetService; until it does, the stand-in answers as a
// contest that is not running: tab off, no tip due. Main thread only.
#include <memory>
#include <string>

namespace Corvane::Activities::WeeklyContest {

class IWeeklyContestIconService {
public:
    virtual ~IWeeklyContestIconService() = default;
    virtual bool GetWeeklyContestTabSwitch() = 0;
    virtual bool NeedShowUpTip() = 0;
    virtual bool NeedShowDownTip() = 0;
    virtual std::string GetShowTipString() = 0;
    // The current rank becomes the last tip's ("weekly_contest_tip_rank").
    virtual void ResetLastTipRank() = 0;
};

class WeeklyContestIconServiceStandIn final : public IWeeklyContestIconService {
public:
    bool GetWeeklyContestTabSwitch() override { return false; }
    bool NeedShowUpTip() override { return false; }
    bool NeedShowDownTip() override { return false; }
    std::string GetShowTipString() override { return {}; }
    void ResetLastTipRank() override {}
};

class WeeklyContestIconHelper {
public:
    WeeklyContestIconHelper() = delete;

    static bool GetWeeklyContestTabSwitch() { return Service().GetWeeklyContestTabSwitch(); }
    static bool NeedShowUpTip() { return Service().NeedShowUpTip(); }
    static bool NeedShowDownTip() { return Service().NeedShowDownTip(); }
    static std::string GetShowTipString() { return Service().GetShowTipString(); }
    static void ResetLastTipRank() { Service().ResetLastTipRank(); }

    // Null restores the stand-in.
    static void SetService(std::shared_ptr<IWeeklyContestIconService> service);

private:
    static IWeeklyContestIconService& Service();
};

}  // namespace Corvane::Activities::WeeklyContest
