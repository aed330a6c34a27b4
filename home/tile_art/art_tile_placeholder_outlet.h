#pragma once
// A slot of a view asset (for example in a level's out-of-space popup) that asks every
// placeholder plug-in under the bootstrap root in turn for a view, shows the first one offered,
// and asks again whenever more plug-ins arrive. Main thread only.
#include <functional>
#include <vector>

#include "core/logic/object.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "ui_kit/views/art_screen_layout_size.h"

namespace ArtTile::Outlet {

class ArtTilePlaceholderOutlet : public engine::Behaviour, public ArtCore::IArtScreenLayoutGetSize {
public:
    ArtTilePlaceholderType placeholderType = ArtTilePlaceholderType::Normal;
    engine::ui::Vector2 size{1, 1};

    engine::ui::Vector2 GetSize() const override { return size; }
    bool Canceled() const { return !_cancel; }
    // Releases the view in the slot, then asks the plug-ins in order; the first view wins.
    engine::Routine OnLoad(std::vector<IArtTilePlaceholderPlugin*> items);
    void OnPluginDisplay() {}
    engine::GameObject* PlaceholderView() const { return _placeholderView.Get(); }

protected:
    virtual void OnPluginLoaded(engine::GameObject* placeholderView) { (void)placeholderView; }
    // Fills env before each plug-in is asked; a derived outlet supplies the slot's keys.
    virtual void BuildEnv(Logic::Dictionary& env) { (void)env; }

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Routine Load(engine::Ref<ArtTilePlaceholderOutlet> self,
                                std::vector<IArtTilePlaceholderPlugin*> items);
    void ReleaseView();

    std::function<void()> _cancel;
    engine::Ref<engine::GameObject> _placeholderView;
    IPluginView* _plugin = nullptr;
};

}  // namespace ArtTile::Outlet
