#pragma once
// Shows one bubble at a time at its anchor, keeps it there every frame, and hides it by timer,
// by a tap beside it, by a tap released on it, or when the anchor goes. A press on the control
// that opened the bubble hides it and swallows the show that the same tap then asks for, so the
// control toggles its bubble. A new show hides the bubble that shows.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"
#include "ui_kit/views/art_view.h"
#include "ui_kit/widgets/bubble/i_bubble.h"

namespace Infrastructure::Bubble {

class BubbleController : public ArtCore::ArtView {
public:
    // Called before each bubble shows.
    std::vector<std::function<void()>> OnBubbleWillShow;

    // Hides the bubble's root now and shows it on the next frame.
    void ShowBubble(IBubble* bubble, BubbleParamPtr param);
    void _HideBubble();
    static engine::Routine DelayAction(float second, std::function<void()> action);

    bool IsShowing() const { return _isShowing; }
    // The showing bubble, or null.
    IBubble* CurrentBubble() const { return _isShowing && bubbleRoot_ ? _bubble : nullptr; }

protected:
    void Update() override;

private:
    static engine::Routine _ShowBubble(engine::Ref<BubbleController> self, IBubble* bubble,
                                       engine::Ref<engine::Transform> root, BubbleParamPtr param);
    void ShowNow(IBubble* bubble, engine::Transform* root, const BubbleParamPtr& param);
    void HandleWhenUpdate();
    void _TryHideByClick(engine::ui::Vector2 screenPosition, bool needInBubble);
    void ReportFailure(const std::exception_ptr& error);

    bool _isShowing = false;
    IBubble* _bubble = nullptr;
    engine::Ref<engine::Transform> bubbleRoot_;  // guards _bubble
    BubbleParamPtr param_;
    std::map<std::string, engine::Ref<engine::Transform>> _bubblePreParentMap;
    engine::RoutineHandle delayAction;
    bool _errorReported = false;
};

}  // namespace Infrastructure::Bubble
