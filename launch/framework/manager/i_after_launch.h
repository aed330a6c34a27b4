#pragma once
// A launch module with work to do once every module has ended: the game's launch manager calls
// it, in module-list order, before it leaves the launch scene.
namespace Basic::Launch {

class IAfterLaunch {
public:
    virtual ~IAfterLaunch() = default;
    virtual void AfterLaunch() = 0;
};

}  // namespace Basic::Launch
