#pragma once
// ArtImageView shows a sprite loaded by its asset address, with a placeholder while it loads
// and an error sprite when the load fails; a newer address wins over a load still under way.
// ArtStateView shows exactly the child named after a state.
//
//   icon->SetSrc("Art/Icons/coin.png");
//   badge->SetState("locked");
//
// Main thread only.
#include <memory>
#include <string>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "ui_kit/views/art_view.h"

namespace ArtCore {

class ArtImageView : public ArtView {
public:
    static constexpr const char* AnimationKey = "setImage";
    static constexpr const char* ContextName = "ArtImageView.OnSetSrc";

    const std::string& Src() const { return _src; }
    void SetSrc(const std::string& src);

    std::shared_ptr<engine::ui::Sprite> placeholderSprite;
    std::shared_ptr<engine::ui::Sprite> errorSprite;
    std::string _src;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void StartLoad();
    static engine::Routine Load(engine::Ref<ArtImageView> self, std::string address);

    engine::ui::Image* _spriteRenderer = nullptr;
};

class ArtStateView : public ArtView {
public:
    // Every direct child is shown exactly when its name equals `state` (case counts).
    void SetState(const std::string& state);
};

}  // namespace ArtCore
