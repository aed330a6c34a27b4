/*
 * Applies the current themes to marked objects. A ThemeUiControl refreshes the theme nodes below
 * it, and each node asks ThemeManager for its identity's key and swaps in the sprite or object
 * found. Refreshes come from waking, enabling, a delay or a theme's arrival, so OnInit must bear
 * repeated calls. With no theme for the key, a node stays as it is.
 */
#include "ui_kit/theme/theme_nodes.h"

#include <string_view>

#include "engine/ui/text.h"
#include "engine/waits.h"
#include "ui_kit/theme/theme_manager.h"

namespace Infrastructure::Theme {

namespace {

// The search starts at the object itself, so a control there wins over one on a parent.
ThemeUiControl* NearestControl(engine::GameObject* object) {
    for (; object; object = object->Parent())
        if (auto* control = object->GetComponent<ThemeUiControl>()) return control;
    return nullptr;
}

engine::Routine InitAfter(engine::Ref<ThemeUiControl> control, float seconds) {
    co_yield engine::WaitSeconds(seconds);
    if (auto* live = control.Get()) live->OnInit();
}

}  // namespace

// This refreshes everything under the nearest control, not just this node; without a control
// nothing happens.
void ThemeNode::Awake() {
    if (!refreshOnAwake) return;
    if (auto* control = NearestControl(GetGameObject())) control->OnInit();
}

void ThemeNode::OnInit() {
    // Derived nodes call this first, since they read the key through this reference.
    _indentity = GetComponent<ResourceIndentity>();
}

void ThemeSprite::OnInit() {
    ThemeNode::OnInit();
    if (!_spriteRenderer) _spriteRenderer = GetComponent<engine::ui::Image>();
    auto* identity = _indentity.Get();
    auto* image = _spriteRenderer.Get();
    // No manager once the application is quitting.
    auto* manager = ThemeManager::Instance();
    if (!identity || !image || !manager) return;
    if (auto sprite = manager->GetThemeSprite(identity->key)) image->SetSprite(std::move(sprite));
}

void ThemeGameObject::OnInit() {
    ThemeNode::OnInit();
    auto* identity = _indentity.Get();
    auto* manager = ThemeManager::Instance();
    // Without the replaced_ check, each later refresh would add another copy.
    if (!identity || replaced_ || !manager) return;
    auto theme = manager->GetThemeGameObject(identity->key);
    if (!theme) return;
    engine::GameObject* self = GetGameObject();
    // The copy gets the same parent, so the local position, rotation and scale can be carried over
    // unchanged.
    engine::GameObject* copy = theme->Instantiate(self->Parent());
    if (!copy) return;
    const engine::Transform* from = GetTransform();
    engine::Transform* to = copy->GetTransform();
    to->localPosition = from->localPosition;
    to->localRotation = from->localRotation;
    to->localScale = from->localScale;
    copy->SetName(self->Name());
    // In its place in the drawing order too: what was drawn over the old object stays over it.
    copy->SetSiblingIndex(self->SiblingIndex() + 1);
    replaced_ = true;
    // This refers to the new copy; the original object is only deactivated.
    _oldGameObject = copy;
    self->SetActive(false);
}

void ThemeUiControl::OnInit() {
    for (auto* node : GetGameObject()->GetComponentsInChildren<ThemeNode>(true)) node->OnInit();
}

void ThemeUiControl::Awake() {
    OnInit();
    if (enableRegister)
        if (auto* manager = ThemeManager::Instance()) manager->RegisterThemeUiControl(this);
    // A wait of zero or less schedules no second refresh.
    if (refreshWait > 0) StartRoutine(InitAfter(engine::Ref<ThemeUiControl>(this), refreshWait));
}

void ThemeUiControl::OnEnable() {
    if (enableRefresh) OnInit();
}

// Finds an image by child path and remembers it. A remembered image that no longer exists is
// searched for again, and misses are not stored, so a child added later can still be found.
engine::ui::Image* DynamicRecRegister::GetSpriteRenderer(const std::string& resName) {
    if (auto found = dynamicSpriteRendererDic.find(resName); found != dynamicSpriteRendererDic.end())
        if (auto* image = found->second.Get()) return image;
    engine::GameObject* object = GetGameObject();
    std::string_view rest = resName;
    // Each turn takes one name: "Panel/Icon" finds Panel, then Icon below it. An empty path stays
    // on the own object, which is rejected below.
    while (object && !rest.empty()) {
        const auto slash = rest.find('/');
        object = object->FindChild(std::string(rest.substr(0, slash)));
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    auto* image = object && object != GetGameObject() ? object->GetComponent<engine::ui::Image>() : nullptr;
    if (image) dynamicSpriteRendererDic.insert_or_assign(resName, image);
    return image;
}

void ThemeTextMask::Awake() {
    if (auto* label = GetGameObject()->GetComponent<engine::ui::Text>())
        label->SetMaterialFloat("_StencilComp", MaskedStencilComp);
}

}  // namespace Infrastructure::Theme
