#pragma once
// The one bubble manager: which provider makes the bubble of each name, the bubbles kept for
// reuse, and the controller that shows them. Its object ("BubbleManager") survives scene
// changes, and so do the bubbles made under it.
//
//   BubbleManager::Instance().RegisterPrefabPath("ArtTextBubble", provider);
//   BubbleManager::Instance().ShowBubble(std::make_shared<ArtCore::ArtTextBubbleParam>(...));
//
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/pattern/singleton.h"
#include "engine/ref.h"
#include "ui_kit/widgets/bubble/bubble_controller.h"
#include "ui_kit/widgets/bubble/i_bubble.h"

namespace Infrastructure::Bubble {

// A name with no registered provider.
class BubbleProviderMissing : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class BubbleManager : public QxLib::Basic::Pattern::Singleton<BubbleManager> {
public:
    static constexpr const char* ObjectName = "BubbleManager";
    // Bubbles draw above the screens and popups, below the full-screen click mask.
    static constexpr int SortingOrder = 20000;

    void Initialize(std::function<void()> onBubbleWillShow);
    // A later registration of the name replaces the earlier one.
    void RegisterPrefabPath(const std::string& bubbleName, std::shared_ptr<IBubbleViewProvider> provider);
    // Keeps a ready bubble under the name (its root should be under the manager's object).
    void RegisterBubble(const std::string& bubbleName, IBubble* bubble);
    // Shows the named bubble unless it refuses; an unknown name throws BubbleProviderMissing.
    void ShowBubble(const BubbleParamPtr& param);

    // The controller, on the manager's object (made again if an engine ended since).
    BubbleController& Controller();

private:
    struct Kept {
        IBubble* bubble = nullptr;
        engine::Ref<engine::Transform> root;  // the bubble is gone once its root is
    };
    IBubble* _GetBubble(const std::string& bubbleName);
    IBubble* _GetBubbleFromCreate(const std::string& bubbleName);

    std::map<std::string, std::shared_ptr<IBubbleViewProvider>> _bubbleProviderMap;
    std::map<std::string, Kept> _bubbleMap;
    engine::Ref<BubbleController> _bubbleController;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace Infrastructure::Bubble
