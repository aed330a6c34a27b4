#pragma once
// The audio package's app: the shared UI data tree under the audio package's scheme.
#include <memory>

#include "ui_binding/views/art_app.h"
#include "ui_kit/audio/audio_settings.h"

namespace ArtAudio::Gen {

class App final : public ArtCore::ArtApp {
public:
    const Def::AppScheme& Scheme() const { return Def::AppScheme::Instance(); }

    // Made at the first use.
    static const std::shared_ptr<App>& Instance();
};

}  // namespace ArtAudio::Gen
