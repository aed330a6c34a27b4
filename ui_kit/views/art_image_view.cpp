/*
 * Shows a sprite named by an address in the Image of the same object, and switches children by
 * name for a state. SetSrc, Awake and OnEnable all lead to StartLoad, which runs the Load routine
 * under one animation key. Load puts up the placeholder, asks the asset service, and leaves the
 * final sprite to a callback that checks the address again.
 */
#include "ui_kit/views/art_image_view.h"

#include <exception>
#include <utility>

#include "core/logic/context.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "ui_binding/assets/i_art_assets_service.h"

namespace ArtCore {

namespace {

std::shared_ptr<Logic::Pb::IContext> NamedContext(const std::string& name) {
    if (auto boot = Logic::Pb::IBoot::GetInstance()) return boot->NewContext(name);
    return std::make_shared<Logic::Context>(name, Logic::Context::NewID(), "");
}

}  // namespace

// SetSrc may run before the Image is known; it then only stores the address, and the load starts
// here.
void ArtImageView::Awake() {
    ArtView::Awake();
    _spriteRenderer = GetComponent<engine::ui::Image>();
    if (_spriteRenderer && !_src.empty() && IsActiveAndEnabled()) StartLoad();
}

// Showing the view again starts a new load even for an unchanged address, so the placeholder
// returns first.
void ArtImageView::OnEnable() {
    ArtView::OnEnable();
    if (!_src.empty()) StartLoad();
}

// Setting the same address again does nothing, so it does not retry a failed load.
void ArtImageView::SetSrc(const std::string& src) {
    if (src == _src) return;
    _src = src;
    // A hidden view loads when it is shown again.
    if (_spriteRenderer && IsActiveAndEnabled()) StartLoad();
}

void ArtImageView::StartLoad() {
    StartAnimation(Load(engine::Ref<ArtImageView>(this), _src), AnimationKey);
}

// The address is taken by value because the routine outlives the call that started it.
engine::Routine ArtImageView::Load(engine::Ref<ArtImageView> self, std::string address) {
    if (!self || !self->_spriteRenderer) co_return;
    if (self->placeholderSprite) self->_spriteRenderer->SetSprite(self->placeholderSprite);
    // An empty address stops here, leaving the placeholder on screen.
    if (address.empty()) co_return;
    auto service = IArtAssetsService::Get(self->GetGameObject());
    if (!service) co_return;
    IArtAssetsService::Result<engine::ui::Sprite> onResult =
        [self, address](std::shared_ptr<engine::ui::Sprite> sprite, std::exception_ptr error) {
            // A load that completes after a newer address was set is stale.
            if (!self || self->_src != address || !self->_spriteRenderer) return;
            if (sprite && !error) {
                self->_spriteRenderer->SetSprite(std::move(sprite));
                return;
            }
            // Without an error sprite, a failed load leaves the current picture in place.
            if (self->errorSprite) self->_spriteRenderer->SetSprite(self->errorSprite);
        };
    auto loading = service->Get<engine::ui::Sprite>(NamedContext(ContextName), address, std::move(onResult),
                                                    self->GetGameObject());
    co_yield std::move(loading);
}

void ArtStateView::SetState(const std::string& state) {
    auto* object = GetGameObject();
    if (!object) return;
    for (std::size_t i = 0; i < object->ChildCount(); ++i) {
        auto* child = object->Child(i);
        // Children sharing the name are all shown; an unmatched state hides every child.
        child->SetActive(child->Name() == state);
    }
}

}  // namespace ArtCore
