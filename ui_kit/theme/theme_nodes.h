#pragma once
// The marks that screens put on the places a theme may change: the key of a place
// (ResourceIndentity), a sprite that the theme of the moment replaces (ThemeSprite), an object
// that it replaces with its own (ThemeGameObject), and the control that refreshes every mark
// below it (ThemeUiControl). Main thread only.
#include <map>
#include <string>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/image.h"

namespace Infrastructure::Theme {

class ResourceIndentity : public engine::Behaviour {
public:
    std::string key;
};

class ThemeNode : public engine::Behaviour {
public:
    bool refreshOnAwake = false;

    virtual void OnInit();
    void SetRefreshOnAwake(bool state) { refreshOnAwake = state; }

protected:
    void Awake() override;

    engine::Ref<ResourceIndentity> _indentity;
};

class ThemeSprite : public ThemeNode {
public:
    // Without a theme sprite the image keeps the one it shows.
    void OnInit() override;

    engine::Ref<engine::ui::Image> _spriteRenderer;
};

class ThemeGameObject : public ThemeNode {
public:
    // Replaces this object once with a copy of the theme's object (same parent, place, scale and
    // name); this one is deactivated.
    void OnInit() override;

    engine::Ref<engine::GameObject> _oldGameObject;

private:
    bool replaced_ = false;
};

class ThemeUiControl : public engine::Behaviour {
public:
    bool enableRefresh = false;
    bool enableRegister = false;
    float refreshWait = 0;  // seconds; above 0: initialises once more after that long

    // Every theme node below, inactive ones included.
    void OnInit();

protected:
    void Awake() override;
    void OnEnable() override;
};

// Finds sprites of children by name or relative path, caching the hits.
class DynamicRecRegister : public engine::Behaviour {
public:
    engine::ui::Image* GetSpriteRenderer(const std::string& resName);

private:
    std::map<std::string, engine::Ref<engine::ui::Image>> dynamicSpriteRendererDic;
};

// Marks the root of a theme's views.
class ArtTheme : public engine::Behaviour {};

// Marks a label of a themed view that shows only inside the mask of its place: when made, the
// label's font material compares with the mask's stencil (6), as the currency views' masked
// labels do.
class ThemeTextMask : public engine::Behaviour {
public:
    static constexpr float MaskedStencilComp = 6;

protected:
    void Awake() override;
};

}  // namespace Infrastructure::Theme
