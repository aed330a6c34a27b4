/*
 * Fills a slot with the first view that a placeholder plug-in offers. Awake subscribes to the
 * plug-ins below the bootstrap root, and a notification starts Load, which clears the slot and
 * asks them one after another. _cancel doubles as the sign that the outlet is live: OnDestroy
 * empties it, and Canceled then makes a running Load stop.
 */
#include "home/tile_art/art_tile_placeholder_outlet.h"

#include <memory>

#include "core/platform/coroutine_util.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtTile::Outlet {

void ArtTilePlaceholderOutlet::Awake() {
    engine::Ref<ArtTilePlaceholderOutlet> self(this);
    // Waiting already while the plug-ins found now are asked, inside the subscription.
    _cancel = [] {};
    auto cancel = Corvane::Assets::Bootstrap::WaitComponentsInChildren<IArtTilePlaceholderPlugin>(
        [self](const std::vector<IArtTilePlaceholderPlugin*>& plugins) {
            if (self) QxFramework::CoroutineUtil::StartCoroutine(self->OnLoad(plugins));
        });
    _cancel = std::move(cancel);
}

void ArtTilePlaceholderOutlet::OnDestroy() {
    if (_cancel) {
        // Emptied before the call, so Canceled is already true while the subscription is being
        // ended; a moved-from std::function is not guaranteed to be empty.
        auto cancel = std::move(_cancel);
        _cancel = nullptr;
        cancel();
    }
    ReleaseView();
}

void ArtTilePlaceholderOutlet::ReleaseView() {
    // The instance is released before its reference is dropped, and the plug-in's view pointer is
    // cleared with it.
    if (auto* view = _placeholderView.Get()) Corvane::Assets::Snap::ReleaseInstance(view);
    _placeholderView = nullptr;
    _plugin = nullptr;
}

engine::Routine ArtTilePlaceholderOutlet::OnLoad(std::vector<IArtTilePlaceholderPlugin*> items) {
    return Load(engine::Ref<ArtTilePlaceholderOutlet>(this), std::move(items));
}

engine::Routine ArtTilePlaceholderOutlet::Load(engine::Ref<ArtTilePlaceholderOutlet> self,
                                               std::vector<IArtTilePlaceholderPlugin*> items) {
    if (!self) co_return;
    std::shared_ptr<Zur::IZurContext> zur;
    // The context comes from the art view on the same object; without one, the plug-ins receive
    // null.
    if (auto* view = ArtCore::IArtPrefab::Get(self->GetGameObject()))
        if (auto context = view->OpenContext()) zur = context->ZurContext();
    self->ReleaseView();
    for (IArtTilePlaceholderPlugin* plugin : items) {
        if (!self || self->Canceled()) co_return;
        // Built anew for each plug-in, because the dictionary is moved into the request.
        Logic::Dictionary env;
        self->BuildEnv(env);
        // The answer may come after the outlet has gone.
        auto answer = std::make_shared<std::pair<engine::Ref<engine::GameObject>, IPluginView*>>();
        PlaceholderResult result = [answer](engine::GameObject* view, IPluginView* pluginView) {
            answer->first = view;
            answer->second = pluginView;
        };
        auto asking = plugin->GetZurTilePlaceholder(std::move(result), zur,
                                                    static_cast<std::int32_t>(self->placeholderType),
                                                    self->GetGameObject(), std::move(env));
        co_yield std::move(asking);
        if (!self) co_return;
        self->_placeholderView = answer->first;
        // Kept only together with a view object, so an answer without one leaves the slot empty
        // and the next plug-in is asked.
        self->_plugin = answer->first ? answer->second : nullptr;
        if (self->_placeholderView) {
            self->OnPluginLoaded(self->_placeholderView.Get());
            co_yield engine::NextFrame;
            // The outlet may have been destroyed or the slot cleared during the frame, so
            // everything is tested again before Display.
            if (self && !self->Canceled() && self->_placeholderView && self->_plugin)
                self->_plugin->Display();
            co_return;
        }
    }
}

}  // namespace ArtTile::Outlet
