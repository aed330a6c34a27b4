#pragma once
// Small views of the home: the two-piece progress bar, the home background's screen fit, the
// process-wide keeper of a reward tip popup and the networking library's log adapter.
//
//   progress->SetProgress(3, 10);   // "3/10", the fills cover three tenths of both pieces
//
// Main thread only.
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/ws/rn_log.h"

namespace Corvane::Home::Popup::Assets {
class AssetsPopup;
}

namespace Corvane::Home::CommonView {

class ProgressView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> Text;
    engine::Ref<engine::ui::Image> BgLeft;
    engine::Ref<engine::ui::Image> BgRight;
    engine::Ref<engine::ui::Image> Left;
    engine::Ref<engine::ui::Image> Right;

    // Up to 2·left / (left + right) the right fill keeps the left's first size; past it the
    // right fill grows to cover the rest. A maximum of zero or below draws the bar empty.
    void SetProgress(int cur, int max);

private:
    std::optional<engine::ui::Vector2> _leftOriginalSize;
};

// Scales its object so that the background fits inside the screen.
class HomeLayoutHelper : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> Bg;

protected:
    void Start() override;
};

// The first one kept across scenes for the developer tools' reward tips.
class AssetsTipView : public engine::Behaviour {
public:
    engine::Ref<Popup::Assets::AssetsPopup> assetsPopup;

    static AssetsTipView* TryGetAssetsTip();
    // Shows the reward tip through the classic reward popup; false without one.
    bool TryShowAssets(const std::any& param);
    static void ResetForTests();

protected:
    void Start() override;
    void OnDestroy() override;
};

class GSLogger final : public RuvelNet::IRnLogger {
public:
    RuvelNet::LogLevel GetLogLevel() override { return RuvelNet::LogLevel::High; }
    void Log(const std::string& tag, const std::string& log) override;
    void LogError(const std::string& tag, const std::string& log) override;
    void DebugAssert(const std::string&, const std::string&, bool) override {}
};

}  // namespace Corvane::Home::CommonView
