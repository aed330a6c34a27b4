#pragma once
// The one toast of the game: a short message on top of everything for a few seconds. A message
// sent while another one shows is dropped.
//
//   TipsManager::Instance()->Init();                          // once, at start-up
//   TipsManager::Instance()->ShowTips("Team joined!", 3);
//
// Main thread only.
#include <functional>
#include <string>

#include "core/pattern/mono_singleton.h"
#include "engine/ref.h"

namespace engine {
class GameObject;
}

namespace Corvane::Home::Popup {

class TipsManager final : public QxLib::Basic::Pattern::MonoSingleton<TipsManager> {
public:
    static constexpr const char* TipsPath =
        "Packages/art.addressable.image/Assets/Prefab/Tips_ani/Tips.prefab";
    static constexpr const char* LabelPath = "Tips_ani/tips_text_2";
    // Makes the toast under `parent`; null when there is no template.
    using Loader = std::function<engine::GameObject*(const std::string& path, engine::GameObject* parent)>;

    // Seconds the load waits for the first content catalog.
    static constexpr double CatalogWaitSeconds = 10;

    // Loads the toast once, from the next frame on (from the content catalogs once one has
    // loaded); a failed load is logged ("UI", "P1") and every later ShowTips does nothing.
    void Init();
    void ShowTips(const std::string& msg, float duration);
    // Hides the toast at once and cancels its pending hide.
    void HideTips();

    // The content catalogs by default.
    static void SetLoader(Loader loader);

    // The toast object, null until loaded.
    engine::GameObject* Tips() const { return tips_.Get(); }
    bool IsShowing() const;

private:
    static engine::Routine Load(engine::Ref<TipsManager> self);

    engine::Ref<engine::GameObject> tips_;
    bool loading_ = false;
};

}  // namespace Corvane::Home::Popup
