#pragma once
// The darkening backdrops behind popups. Each is counted like the input mask: it shows while
// any Show is outstanding and goes with the last Hide.
//   PopupFullScreenCover: fades its image in to showFadeAlpha over 0.5 s, out over 0.15 s, and
//     swallows the touches that land on it.
//   PopupFullScreenCoverImage: fades its image in to 0.8 over 0.33 s on every Show, out over 0.15 s.
//   PopupFullScreenCoverSample: only shows and hides; its caller fades it (PlayCoverSample...).
// Each scales its object to 100 times the screen when it starts. Main thread only.
#include "engine/behaviour.h"

namespace engine::ui {
class Graphic;
}

namespace Corvane::Home::Popup {

class IPopupFullScreenCover {
public:
    virtual ~IPopupFullScreenCover() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// Scales the backdrop to 100 times the layout screen, so that it covers any screen.
void ScaleToCoverScreen(engine::Component& cover);

class PopupFullScreenCover : public engine::Behaviour, public IPopupFullScreenCover {
public:
    static constexpr float ShowFadeSeconds = 0.5f;
    static constexpr float HideFadeSeconds = 0.15f;

    engine::ui::Graphic* spriteRenderer = nullptr;
    float showFadeAlpha = 0.8f;

    void Show() override;
    void Hide() override;
    int Count() const { return count_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int count_ = 0;
};

class PopupFullScreenCoverImage : public engine::Behaviour, public IPopupFullScreenCover {
public:
    static constexpr float ShowAlpha = 0.8f;
    static constexpr float ShowFadeSeconds = 0.33f;
    static constexpr float HideFadeSeconds = 0.15f;

    engine::ui::Graphic* image = nullptr;

    void Show() override;
    void Hide() override;
    int Count() const { return count_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int count_ = 0;
};

class PopupFullScreenCoverSample : public engine::Behaviour, public IPopupFullScreenCover {
public:
    float screenCoverAlpha = 0.8f;
    // The image on this object, when not set.
    engine::ui::Graphic* sprite = nullptr;

    void Show() override;
    void Hide() override;
    int Count() const { return count_; }

    void ResetCoverSampleAni(float alpha);
    void PlayCoverSampleShowAni(float duration);
    void PlayCoverSampleHideAni(float duration);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int count_ = 0;
};

}  // namespace Corvane::Home::Popup
