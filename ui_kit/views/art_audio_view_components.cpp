/*
 * Registers the sound and music views by name, each with a function that copies an asset's fields
 * into the component and passes a default for most of them.
 */
#include "ui_kit/views/art_audio_view_components.h"

#include "engine/ui/view/component_registry.h"
#include "ui_kit/views/art_music_view.h"
#include "ui_kit/views/art_sound_view.h"

namespace ArtCore {

void RegisterArtAudioViews() {
    using engine::view::ComponentFields;
    using engine::view::ComponentRegistry;
    ComponentRegistry::Register<ArtSoundView>(
        "ArtSoundView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<ArtSoundView&>(c);
            view.volume = static_cast<float>(f.Number("volume", 1));
            view.vibration = f.Bool("vibration", true);
            // Any number other than 1, not just 0, gives the light vibration.
            view.vibrationType = f.Int("vibrationType", 0) == 1 ? ArtAudio::ArtVibrationType::Heavy
                                                                : ArtAudio::ArtVibrationType::Light;
        });
    ComponentRegistry::Register<ArtMusicView>(
        "ArtMusicView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<ArtMusicView&>(c);
            // Emptied first, so that applying the fields again replaces the list instead of
            // appending to it.
            view.items.clear();
            for (const auto& item : f.Items("items"))
                view.items.push_back({item.String("src"), static_cast<float>(item.Number("volume", 1))});
        });
}

}  // namespace ArtCore
