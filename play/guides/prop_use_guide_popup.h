#pragma once
// The strong booster guide's popup: the booster button is lifted above the popup's shade with an
// arrow and a bubble naming the booster; a tap on the button closes the popup (the close action
// goes on with the start flow) and the tap still reaches the button. Never reused.
//
//   PopupManager::Instance().Push<PropUseGuidePopup>(
//       PropUseGuideUiInput{{buttonTransform}, asset}, finished);
//
// Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/popup_stack/popup/popup_base.h"
#include "play/guides/guide_tips.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::Guide {

struct BeginnerGuideUiInput {
    engine::Transform* Target = nullptr;
    // Further objects to lift; may be none.
    std::vector<engine::Transform*> Items;
    std::function<void()> AbortHomeFlow;
};

struct PropUseGuideUiInput {
    BeginnerGuideUiInput input;
    ServerData::Actions::AssetEnum assetEnum = ServerData::Actions::AssetEnum::none;
};

// The objects a guide popup lifts above its shade and puts back where they were. The lift waits
// a frame after the popup appeared, so the popup's screen rectangle is laid out to place them in.
class GuideLift {
public:
    GuideLift() = default;
    GuideLift(const GuideLift&) = delete;
    GuideLift& operator=(const GuideLift&) = delete;
    ~GuideLift() {
        if (pending_) *pending_ = nullptr;
    }
    void LiftLater(engine::Behaviour& popup, engine::Transform* target,
                   std::vector<engine::Transform*> items);
    // Puts back what was lifted, and cancels a lift still to come.
    void Restore();

private:
    static engine::Routine Lift(engine::Ref<engine::GameObject> popup, std::shared_ptr<GuideLift*> self,
                                engine::Ref<engine::Transform> target,
                                std::vector<engine::Ref<engine::Transform>> items);
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Ref<engine::GameObject>>> moved_;
    std::shared_ptr<GuideLift*> pending_;
};

class PropUseGuidePopup : public Home::Popup::PopupBaseV2<PropUseGuideUiInput> {
public:
    engine::Ref<GuideTips> tips;

    bool CanBeReusable() override { return false; }
    // The bubble's text of a booster; 0 for one without.
    static std::int32_t TextIdOf(ServerData::Actions::AssetEnum asset);

protected:
    void OnInit() override;
    void WillAppear() override;
    void DidAppear() override;
    void WillDisappear() override;
    void OnFinish() override;

private:
    engine::Ref<engine::Transform> _target;
    GuideLift _lift;
    PropUseGuideUiInput _guideUiInput;
};

// Moves `item` under `parent`, keeping where it is on the screen.
void MoveKeepingPlace(engine::Transform* item, engine::GameObject* parent);

}  // namespace Corvane::GamePlayer::Guide
