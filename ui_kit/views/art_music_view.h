#pragma once
// Looping sounds that play for as long as the view is shown (the ambience of a screen): started
// when it is enabled, stopped when it is disabled or destroyed. Each item plays under its own
// name as play key, directly, whatever the player's music and sound settings.
#include <string>
#include <vector>

#include "ui_kit/views/art_view.h"

namespace ArtCore {

struct ArtMusicItem {
    std::string src;
    float volume = 1;
};

class ArtMusicView : public ArtView {
public:
    std::vector<ArtMusicItem> items;

    void OnPlayMusic();
    void OnStopMusic();
    bool Playing() const { return _playing; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool _playing = false;
};

}  // namespace ArtCore
