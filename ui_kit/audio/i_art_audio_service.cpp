/*
 * Picks the audio service for a view: the one its app provides when there is one, otherwise the
 * process-wide Instance, which can still be null.
 */
#include "ui_kit/audio/i_art_audio_service.h"

#include "core/pattern/singleton_registry.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtAudio {

namespace {
QxLib::Basic::Pattern::detail::NeverDestroyed<std::shared_ptr<IArtAudioService>> g_instance;
}  // namespace

// Bound to the holder above, so assigning Instance replaces the pointer kept there.
std::shared_ptr<IArtAudioService>& IArtAudioService::Instance = g_instance.value;

IArtAudioService* IArtAudioService::Get(engine::GameObject* viewObject) {
    return Get(ArtCore::IArtPrefab::Get(viewObject));
}

IArtAudioService* IArtAudioService::Get(ArtCore::IArtPrefab* view) {
    if (view) {
        if (auto app = view->App()) {
            if (auto service = app->GetService<IArtAudioService>()) return service.get();
        }
    }
    return Instance.get();
}

}  // namespace ArtAudio
