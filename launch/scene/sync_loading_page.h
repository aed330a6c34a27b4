#pragma once
// The sync loading scene: a plain loading view over everything while the server's copy of the
// player replaces the local state. Its page merges the copy, relaunches the feature modules,
// refreshes the views that registered for it, reports "user_data_rewrite_by_server" and closes
// the scene.
//
//   RegisterSyncLoadingScene(engine.Scenes());   // at start, with the product scenes
//   // the home page, once its page-show flow has ended, when AccSys::NeedSync() holds:
//   HomeViewHelper::GotoSyncLoadingScene()();
//
// Main thread only.
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace Corvane::Account {

class SyncLoadingPage : public engine::Behaviour {
public:
    static constexpr std::int32_t LoadingTextId = 106800;
    static constexpr const char* LoadingText = "Syncing your progress...";
    static constexpr std::int32_t ConnectionLostTextId = 106801;
    static constexpr const char* ConnectionLostText = "Connection Lost";
    // Seconds the story may take to prepare its start resources from the new tree.
    static constexpr float StoryPrepareTimeout = 15.0f;

    // A page is running; the home page does not open a second one.
    static bool IsOpen();
    bool Done() const { return done_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine Run(engine::Ref<SyncLoadingPage> self);

    bool done_ = false;
    bool counted_ = false;
};

// Builds the scene under its build name, lets the home page open it, and gives the account
// sync its "Connection Lost" toast.
void RegisterSyncLoadingScene(engine::SceneManager& scenes);

}  // namespace Corvane::Account
