#pragma once
// Texts fed by several change sources (the balance, a view, a fly-in, a reward view): the
// highest source switched on is shown, and when it leaves, the last value of the one now in
// charge shows again.
//
//   HomeCoinTextView: follows the coin balance as the Default source; a fly-in adds FlyAnim and
//   feeds its steps; when the text is disabled the fly-in's and reward's sources leave.
//   StarViewText: shows the story's star count as the View source.
//
// Main thread only.
#include <cstdint>
#include <string>

#include "engine/ref.h"
#include "engine/ui/text.h"
#include "ui_kit/pools/multiple_sources_mono.h"

namespace Corvane::Home::View {

class MultipleSourcesCoinTextView : public Infrastructure::Component::MultipleSourcesMono<std::int32_t> {
public:
    engine::Ref<engine::ui::Text> text;

    // Writes prefix followed by the number.
    void ForceUpdateIgnoreSource(const std::int32_t& coins) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnCoins(std::int32_t coins);
    bool following_ = false;
};

class HomeCoinTextView : public MultipleSourcesCoinTextView {
protected:
    void OnDisable() override;
};

class StarViewText : public Infrastructure::Component::MultipleSourcesMono<std::string> {
public:
    engine::Ref<engine::ui::Text> numText;

    // Shows the story's star count again (after a star fly-in).
    void UpdateFormAnim();
    void ForceUpdateIgnoreSource(const std::string& stars) override;

protected:
    void Start() override;
};

}  // namespace Corvane::Home::View
