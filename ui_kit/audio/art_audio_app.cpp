/*
 * Holds the audio package's scheme and app as function-local statics, each built on first use.
 */
#include "ui_kit/audio/art_audio_app.h"

namespace ArtAudio {

const Def::AppScheme& Def::AppScheme::Instance() {
    static const AppScheme scheme;
    return scheme;
}

const std::shared_ptr<Gen::App>& Gen::App::Instance() {
    static const std::shared_ptr<App> app = std::make_shared<App>();
    return app;
}

}  // namespace ArtAudio
