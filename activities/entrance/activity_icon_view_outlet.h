#pragma once
// A feature module's home icon plug-in as an icon of the entrance: the plug-in builds its own
// view under the outlet, and is asked again at the next refresh when it answered without one.
#include "activities/entrance/base_activity_icon_view.h"
#include "engine/ref.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"

namespace Corvane::Activity::Entrance::Ui {

class ActivityIconViewOutlet : public BaseActivityIconView {
public:
    using Plugin = ArtTile::Outlet::IArtTileHomeActivityIconPlugin;

    void SetPlugin(Plugin* plugin);
    void Init() override;
    void UpdateUi() override;
    bool IconEnabled() override;
    bool IconEnabledAb() override { return true; }

    engine::GameObject* IconObject() const { return iconObject_.Get(); }

protected:
    void OnDestroy() override;

private:
    ArtTile::Outlet::PluginHandle<Plugin> _plugin;
    engine::Ref<engine::GameObject> iconObject_;
    bool _initEnd = false;
};

}  // namespace Corvane::Activity::Entrance::Ui
