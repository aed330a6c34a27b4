/*
 * Bridges a plug-in that delivers its view through a callback to the entrance's Init and UpdateUi
 * calls. The view and the answered flag together tell whether to refresh, ask again or wait.
 */
#include "activities/entrance/activity_icon_view_outlet.h"

#include "engine/game_object.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "launch/framework/assets/snap.h"

namespace Corvane::Activity::Entrance::Ui {

// A null plug-in clears the handle but leaves type and placement as they were.
void ActivityIconViewOutlet::SetPlugin(Plugin* plugin) {
    _plugin = ArtTile::Outlet::PluginHandle<Plugin>(plugin);
    if (!plugin) return;
    activityType = plugin->ActivityId();
    activityEntranceLocation = static_cast<ActivityEntranceLocation>(plugin->Location());
    activityEntranceIndex = plugin->LocationIndex();
}

void ActivityIconViewOutlet::Init() {
    // Stays false while a request is pending, so UpdateUi doesn't start a second one.
    _initEnd = false;
    if (!_plugin) return;
    engine::Ref<ActivityIconViewOutlet> self(this);
    _plugin->CreateGameObject(
        [self](engine::GameObject* object) {
            // The answer may come after this view is gone.
            if (!self) return;
            self->iconObject_ = engine::Ref<engine::GameObject>(object);
            self->_initEnd = true;
        },
        GetGameObject());
}

void ActivityIconViewOutlet::UpdateUi() {
    if (!_plugin) return;
    if (iconObject_) {
        _plugin->UpdateGameObject(iconObject_.Get());
    } else if (_initEnd) {
        Init();
    }
}

bool ActivityIconViewOutlet::IconEnabled() {
    return _plugin && _plugin->ActivityEnabled();
}

void ActivityIconViewOutlet::OnDestroy() {
    if (iconObject_) Assets::Snap::ReleaseInstance(iconObject_.Get());
}

}  // namespace Corvane::Activity::Entrance::Ui
