/*
 * Builds and runs a debug panel for looking up configuration values and overriding them in memory
 * or in a file. RegisterConfigPanelScene creates the named widgets and adds ConfigPanel last; its
 * Start finds those widgets by name, connects the handlers and selects a table. Choosing a table
 * refills the key and title lists, and a search, a title choice or a mock then works on the chosen
 * table, key and title through DebugBrindexMock. The loaded tables and the current index are kept
 * outside the component, so they survive a panel being destroyed. ConfigDetail is a separate
 * overlay showing what is held in memory.
 */
#include "remote_config/ab/config_panel.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace Infrastructure::Brindex::ArchCode::Brindex {

namespace {

using engine::GameObject;
using engine::ui::Color;
using engine::ui::RectTransform;

constexpr Color kRed{0.85f, 0.1f, 0.1f, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kField{0.93f, 0.93f, 0.93f, 1};
constexpr Color kButton{0.75f, 0.8f, 0.9f, 1};
constexpr Color kBackdrop{0.2f, 0.22f, 0.28f, 0.96f};
constexpr int kFontSize = 32;
// Over the screens the panel is opened on.
constexpr int kPanelSorting = 6000;
// Higher than kPanelSorting, so the detail view opened from the panel covers it.
constexpr int kDetailSorting = 6100;

// Shared by all panels of the process. currentIndex is a position in the sorted order of contents,
// the same order in which the table names are given to the drop-down.
struct PanelState {
    std::map<std::string, ConfigContent> contents;
    int currentIndex = 0;
};

PanelState& Panel() {
    static auto* state = new PanelState();
    return *state;
}

RectTransform* Stretch(const std::string& name, GameObject* parent) {
    auto* rect = RectTransform::Create(name, parent);
    // Anchors on opposite corners with no size difference make the rectangle follow its parent's
    // size.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

// A full-width row `height` high whose top is `top` below the parent's top.
RectTransform* Row(const std::string& name, GameObject* parent, float top, float height, float left = 0.04f,
                   float right = 0.96f) {
    auto* rect = RectTransform::Create(name, parent);
    rect->SetAnchorMin({left, 1});
    rect->SetAnchorMax({right, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, height});
    // A negative top places the row above its parent: -110 with a height of 100 leaves a gap of 10
    // between the row and the parent's upper edge.
    rect->SetAnchoredPosition({0, -top});
    return rect;
}

engine::ui::Text* Label(GameObject* parent, const std::string& text, Color color = kBlack) {
    // The child's name "Text" is part of the path by which ConfigDetail finds its label.
    auto* label = Stretch("Text", parent)->GetGameObject()->AddComponent<engine::ui::Text>();
    label->SetFontSize(kFontSize);
    label->SetColor(color);
    label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    label->SetText(text);
    return label;
}

engine::ui::Button* MakeButton(RectTransform* rect, const std::string& text) {
    auto* object = rect->GetGameObject();
    object->AddComponent<engine::ui::Image>()->SetColor(kButton);
    auto* button = object->AddComponent<engine::ui::Button>();
    Label(object, text);
    return button;
}

engine::ui::InputField* MakeField(RectTransform* rect) {
    auto* object = rect->GetGameObject();
    object->AddComponent<engine::ui::Image>()->SetColor(kField);
    auto* field = object->AddComponent<engine::ui::InputField>();
    auto* text = Label(object, "");
    text->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    field->SetTextComponent(text);
    return field;
}

engine::ui::Button* ButtonNamed(GameObject* root, const std::string& name) {
    for (auto* button : root->GetComponentsInChildren<engine::ui::Button>(true))
        if (button->GetGameObject()->Name() == name) return button;
    return nullptr;
}

// Matches component type and name together. Each drop-down has a list object called "Content" as
// well, but it carries no InputField, so looking for that type finds the panel's text field.
template <class T>
T* Named(GameObject* root, const std::string& name) {
    for (auto* component : root->GetComponentsInChildren<T>(true))
        if (component->GetGameObject()->Name() == name) return component;
    return nullptr;
}

GameObject* AtPath(GameObject* root, const std::string& path) {
    GameObject* at = root;
    std::size_t from = 0;
    // Goes down one name per step and stops with null at the first child that is missing.
    while (at && from <= path.size()) {
        const std::size_t slash = path.find('/', from);
        at = at->FindChild(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return at;
}

}  // namespace

// --- ConfigDropdown ---

ConfigDropdown* ConfigDropdown::Create(const std::string& name, GameObject* parent) {
    // Size and position are left to the caller; this builds the button, its label and a closed
    // list.
    auto* rect = RectTransform::Create(name, parent);
    auto* object = rect->GetGameObject();
    object->AddComponent<engine::ui::Image>()->SetColor(kField);
    auto* button = object->AddComponent<engine::ui::Button>();
    auto* dropdown = object->AddComponent<ConfigDropdown>();
    dropdown->label_ = Label(object, "");
    auto* listRect = RectTransform::Create("List", object);
    // Anchored to the lower edge with the pivot at its own top, so the list hangs below the
    // button. Its height is fixed at VisibleRows rows, and longer contents scroll behind the mask.
    listRect->SetAnchorMin({0, 0});
    listRect->SetAnchorMax({1, 0});
    listRect->SetPivot({0.5f, 1});
    listRect->SetSizeDelta({0, RowHeight * VisibleRows});
    dropdown->list_ = listRect->GetGameObject();
    dropdown->list_->AddComponent<engine::ui::Image>()->SetColor(kBackdrop);
    dropdown->list_->AddComponent<engine::ui::Mask>();
    auto* scroll = dropdown->list_->AddComponent<engine::ui::ScrollRect>();
    auto* contentRect = RectTransform::Create("Content", dropdown->list_);
    contentRect->SetAnchorMin({0, 1});
    contentRect->SetAnchorMax({1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, 0});
    dropdown->content_ = contentRect->GetGameObject();
    scroll->SetContent(contentRect);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
    dropdown->list_->SetActive(false);
    button->onClick.Add([dropdown] { dropdown->IsShown() ? dropdown->Hide() : dropdown->Show(); });
    return dropdown;
}

void ConfigDropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // Keeps the old position where it can: index 5 with three new options becomes 2, and "nothing
    // chosen" (-1) becomes the first option. No handler is called, so callers must update
    // dependent widgets themselves.
    value_ = options_.empty() ? -1 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
    Rebuild();
    Refresh();
}

const std::string& ConfigDropdown::Chosen() const {
    static const std::string none;
    // Returns a reference into options_, or to an empty string when nothing is chosen. It must not
    // be held across SetOptions, which replaces the strings.
    return value_ >= 0 && value_ < static_cast<int>(options_.size()) ? options_[value_] : none;
}

void ConfigDropdown::SetValue(int value) {
    SetValueWithoutNotify(value);
    // Notifies even if the value is unchanged, which Start depends on for its first fill. Handlers
    // get the corrected value, so an index out of range arrives as -1.
    onValueChanged(value_);
}

void ConfigDropdown::SetValueWithoutNotify(int value) {
    value_ = value >= 0 && value < static_cast<int>(options_.size()) ? value : -1;
    Refresh();
}

void ConfigDropdown::Show() {
    if (!list_) return;
    // Drawn after its neighbours, so the open list lies on top of them.
    if (GameObject* parent = GetGameObject()->Parent())
        GetGameObject()->SetSiblingIndex(static_cast<int>(parent->ChildCount()) - 1);
    list_->SetActive(true);
}

void ConfigDropdown::Hide() {
    if (list_) list_->SetActive(false);
}

bool ConfigDropdown::IsShown() const {
    return list_ && list_->ActiveSelf();
}

void ConfigDropdown::Refresh() {
    if (label_) label_->SetText(Chosen());
}

void ConfigDropdown::Rebuild() {
    if (!content_) return;
    while (content_->ChildCount() > 0) {
        GameObject* child = content_->Child(content_->ChildCount() - 1);
        // Detaching makes the child count fall at once, so the loop ends regardless of when
        // Destroy takes effect.
        child->SetParent(nullptr);
        engine::Object::Destroy(child);
    }
    auto* contentRect = dynamic_cast<RectTransform*>(content_->GetTransform());
    // The scrolled height must match the number of rows; each button is 4 shorter than its row to
    // leave a gap.
    if (contentRect) contentRect->SetSizeDelta({0, RowHeight * static_cast<float>(options_.size())});
    for (std::size_t i = 0; i < options_.size(); ++i) {
        auto* button = MakeButton(
            Row("Option", content_, RowHeight * static_cast<float>(i), RowHeight - 4, 0, 1), options_[i]);
        const int index = static_cast<int>(i);
        button->onClick.Add([this, index] {
            // The list closes before the handlers run, so whatever they do happens with the
            // drop-down shut.
            Hide();
            SetValue(index);
        });
    }
}

// --- ConfigDetail ---

ConfigDetail& ConfigDetail::Instance() {
    static auto* detail = new ConfigDetail();
    return *detail;
}

void ConfigDetail::Show() {
    // A second call while the view is open changes nothing, and the text stays as it was when
    // opened. Closing and reopening shows the current contents.
    if (view_) return;
    auto* root = Stretch("ConfigDetail", nullptr)->GetGameObject();
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kDetailSorting);
    root->AddComponent<engine::ui::GraphicRaycaster>();
    auto* panel = Stretch("Panel", root)->GetGameObject();
    panel->AddComponent<engine::ui::Image>()->SetColor(kBackdrop);
    auto* scrollRect = Row("Scroll View", panel, 40, 1500);
    auto* viewport = Stretch("Viewport", scrollRect->GetGameObject());
    viewport->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor(kField);
    viewport->GetGameObject()->AddComponent<engine::ui::Mask>();
    auto* content = Row("Content", viewport->GetGameObject(), 0, 1500, 0, 1);
    auto* scroll = scrollRect->GetGameObject()->AddComponent<engine::ui::ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    auto* text = Label(content->GetGameObject(), "");
    text->SetAlignment(engine::ui::TextAnchor::UpperLeft);
    // Configuration text may contain markup-like tags, and these must appear literally.
    text->SetSupportRichText(false);
    MakeButton(Row("CloseButton", panel, 1580, 110, 0.3f, 0.7f), "Close");

    view_ = root;
    // The path repeats the names given above; renaming one of those objects requires changing it
    // here too.
    label_ = AtPath(root, "Panel/Scroll View/Viewport/Content/Text")->GetComponent<engine::ui::Text>();
    if (label_) label_->SetText(DebugBrindexMock::GetAllMemoryContentInfo());
    if (auto* close = AtPath(root, "Panel/CloseButton"))
        if (auto* button = close->GetComponent<engine::ui::Button>())
            button->onClick.Add([] { Instance().Hide(); });
}

void ConfigDetail::Hide() {
    // The view is destroyed rather than hidden, and both handles are cleared so that the next Show
    // builds a new one. Calling it with no view open is harmless.
    if (view_) engine::Object::Destroy(view_.Get());
    view_ = {};
    label_ = {};
}

std::string ConfigDetail::ShownText() const {
    return label_ ? label_->GetText() : std::string();
}

// --- ConfigPanel ---

namespace {
std::function<void()>& MediationDebugger() {
    // May be empty. The button reads it at the moment of the click, so it can be set after the
    // panel has started.
    static std::function<void()> open;
    return open;
}
}  // namespace

void ConfigPanel::SetMediationDebugger(std::function<void()> open) {
    MediationDebugger() = std::move(open);
}

void ConfigPanel::ResetForTests() {
    // Emptying the contents makes the next Start load the tables again.
    Panel() = {};
    MediationDebugger() = {};
    ConfigDetail::Instance().Hide();
}

const std::string& ConfigPanel::CurrentTable() const {
    static const std::string none;
    return w_.config ? w_.config->Chosen() : none;
}

const ConfigContent* ConfigPanel::Current() const {
    // Looks the table up by the name shown in the drop-down, and gives null when no table is
    // chosen or the widget was not found.
    const auto& contents = Panel().contents;
    const auto it = contents.find(w_.config ? w_.config->Chosen() : std::string());
    return it == contents.end() ? nullptr : &it->second;
}

void ConfigPanel::Start() {
    GameObject* root = GetGameObject();
    w_.config = Named<ConfigDropdown>(root, "Config");
    w_.item = Named<ConfigDropdown>(root, "Item");
    w_.value = Named<ConfigDropdown>(root, "Value");
    w_.itemInput = Named<engine::ui::InputField>(root, "ItemInput");
    w_.content = Named<engine::ui::InputField>(root, "Content");
    // Returns before any handler is connected, because the handlers use all five widgets without
    // checking them.
    if (!w_.config || !w_.item || !w_.value || !w_.itemInput || !w_.content) {
        engine::Debug::LogError("ConfigPanel: a widget is missing");
        return;
    }

    auto& state = Panel();
    // Loaded only once, which also keeps the title reversal below from being applied again, and so
    // undone, when another panel starts.
    if (state.contents.empty()) {
        auto all = DebugBrindexMock::GetAllConfigValues();
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        for (auto& content : all) state.contents.emplace(content.name, std::move(content));
        int index = 0;
        for (auto& [name, content] : state.contents) {
            // This table is the one first selected, with its titles in reverse order. If it is
            // absent, the index stays 0 and the first table by name is shown.
            if (name == "config_game") {
                std::reverse(content.titles.begin(), content.titles.end());
                state.currentIndex = index;
            }
            ++index;
        }
    }

    // The handlers must be in place before SetValue at the end of this method, whose notification
    // is what fills the key and title lists.
    w_.config->onValueChanged.Add([this](int index) { OnConfigChosen(index); });
    w_.value->onValueChanged.Add([this](int) { UpdateCurrentContentValue(); });
    w_.itemInput->onValueChanged.Add([this](const std::string& text) { OnItemTyped(text); });
    // Leaving the filter field opens the key list, already narrowed to the typed prefix.
    w_.itemInput->onEndEdit.Add([this](const std::string&) { w_.item->Show(); });
    const std::pair<const char*, void (ConfigPanel::*)()> actions[] = {
        {"ItemSearchBtn", &ConfigPanel::OnItemSearch},
        {"ItemClearBtn", &ConfigPanel::OnItemClear},
    };
    // Each handler copies the member pointer because the local array is gone by the time of a
    // click. A button that is missing is skipped.
    for (const auto& [name, action] : actions)
        if (auto* button = ButtonNamed(root, name))
            button->onClick.Add([this, action = action] { (this->*action)(); });
    if (auto* button = ButtonNamed(root, "EffectiveOnRunning")) button->onClick.Add([this] { Mock(false); });
    if (auto* button = ButtonNamed(root, "Serialize")) button->onClick.Add([this] { Mock(true); });
    if (auto* button = ButtonNamed(root, "Check"))
        button->onClick.Add([] { ConfigDetail::Instance().Show(); });
    if (auto* button = ButtonNamed(root, "ClearAll"))
        button->onClick.Add([] { DebugBrindexMock::ClearAllCache(); });
    if (auto* button = ButtonNamed(root, "CloseButton"))
        button->onClick.Add([root] { root->SetActive(false); });
    if (auto* button = ButtonNamed(root, "MediationDebugger"))
        button->onClick.Add([] {
            if (MediationDebugger()) MediationDebugger()();
        });

    std::vector<std::string> names;
    for (const auto& [name, content] : state.contents) names.push_back(name);
    w_.config->SetOptions(std::move(names));
    // SetOptions alone would fill the drop-down silently; this call selects the remembered table
    // and triggers OnConfigChosen.
    w_.config->SetValue(state.currentIndex);
}

void ConfigPanel::OnConfigChosen(int index) {
    // Remembered outside the component so that the next panel starts on the same table.
    Panel().currentIndex = index;
    const ConfigContent* current = Current();
    shownItems_ = current ? current->items : std::vector<std::string>{};
    // Replacing the options is silent, so the content field keeps its text until a search or a
    // title choice loads a value.
    w_.item->SetOptions(shownItems_);
    w_.value->SetOptions(current ? current->titles : std::vector<std::string>{});
    if (shownItems_.size() == 1) w_.itemInput->SetTextWithoutNotify(shownItems_[0]);
}

void ConfigPanel::OnItemTyped(const std::string& text) {
    if (auto* label = w_.itemInput->TextComponent()) label->SetColor(kBlack);
    shownItems_.clear();
    if (const ConfigContent* current = Current())
        for (const auto& key : current->items)
            if (key.rfind(text, 0) == 0) shownItems_.push_back(key);
    w_.item->SetOptions(shownItems_);
    // Chooses the first match explicitly, since SetOptions would have kept the earlier position:
    // after index 4, a filter with six matches would still point at the fifth.
    w_.item->SetValueWithoutNotify(shownItems_.empty() ? -1 : 0);
}

void ConfigPanel::OnItemSearch() {
    // Set without notifying, because OnItemTyped would filter the list again by this key. Red
    // marks a key taken over by a search, and typing turns the text black again.
    w_.itemInput->SetTextWithoutNotify(w_.item->Chosen());
    if (auto* label = w_.itemInput->TextComponent()) label->SetColor(kRed);
    UpdateCurrentContentValue();
}

void ConfigPanel::OnItemClear() {
    w_.itemInput->SetTextWithoutNotify("");
    // Only the choice is dropped; the list keeps its last filter until something is typed or
    // another table is chosen.
    w_.item->SetValueWithoutNotify(-1);
    w_.content->SetTextWithoutNotify("");
}

// Guards reading and mocking alike: the chosen key must be non-empty and belong to the current
// table, otherwise the error is logged and the caller does nothing.
bool ConfigPanel::CheckKey() const {
    const ConfigContent* current = Current();
    const std::string& key = w_.item->Chosen();
    if (!current || key.empty() ||
        std::find(current->items.begin(), current->items.end(), key) == current->items.end()) {
        engine::Debug::LogError(NotFoundLog);
        return false;
    }
    return true;
}

void ConfigPanel::UpdateCurrentContentValue() {
    if (!CheckKey()) return;
    // Fills the field silently with the value for the chosen table, key and title.
    w_.content->SetTextWithoutNotify(
        DebugBrindexMock::GetConfigItemValue(w_.config->Chosen(), w_.item->Chosen(), w_.value->Chosen()));
}

void ConfigPanel::Mock(bool toFile) {
    if (!CheckKey()) return;
    // The text is passed on exactly as typed, including an empty one; toFile decides only which
    // cache receives it.
    const std::string& text = w_.content->GetText();
    if (toFile) {
        DebugBrindexMock::AddToLocalCache(w_.config->Chosen(), w_.item->Chosen(), w_.value->Chosen(), text);
    } else {
        DebugBrindexMock::AddToMemoryCache(w_.config->Chosen(), w_.item->Chosen(), w_.value->Chosen(), text);
    }
}

void RegisterConfigPanelScene(engine::SceneManager& scenes) {
    // Two separate conditions apply: without Built the scene is not registered at all, while
    // Enabled is asked each time the scene is loaded.
    if (!DebugBrindexMock::Built()) return;
    scenes.Register(ConfigPanelSceneName, [](engine::Scene&) {
        if (!DebugBrindexMock::Enabled()) {
            engine::Debug::LogError("ConfigPanel: only in debug builds");
            return;
        }
        auto* root = Stretch(ConfigPanelSceneName, nullptr)->GetGameObject();
        auto* canvas = root->AddComponent<engine::ui::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(kPanelSorting);
        root->AddComponent<engine::ui::GraphicRaycaster>();
        // Created first, so it lies behind the widgets added after it.
        Stretch("Backdrop", root)->GetGameObject()->AddComponent<engine::ui::Image>()->SetColor(kBackdrop);
        // Top to bottom; the drop-downs open downwards over what follows them.
        ConfigDropdown::Create("Config", root);
        auto* item = ConfigDropdown::Create("Item", root);
        ConfigDropdown::Create("Value", root);
        const std::pair<const char*, float> dropdowns[] = {{"Config", 40}, {"Item", 260}, {"Value", 400}};
        // The gap between Config, which ends at 140, and Item, which starts at 260, holds the
        // filter row: 110 above Item is 150, and with a height of 100 it ends at 250.
        for (const auto& [name, top] : dropdowns) {
            auto* rect = dynamic_cast<RectTransform*>(root->FindChild(name)->GetTransform());
            rect->SetAnchorMin({0.04f, 1});
            rect->SetAnchorMax({0.96f, 1});
            rect->SetPivot({0.5f, 1});
            rect->SetSizeDelta({0, 100});
            rect->SetAnchoredPosition({0, -top});
        }
        // The key filter sits just above the key list.
        auto* input = Row("ItemInput", item->GetGameObject(), -110, 100, 0, 0.6f);
        MakeField(input);
        MakeButton(Row("ItemSearchBtn", item->GetGameObject(), -110, 100, 0.62f, 0.8f), "Search");
        MakeButton(Row("ItemClearBtn", item->GetGameObject(), -110, 100, 0.82f, 1), "Clear");
        MakeField(Row("Content", root, 540, 300));
        // Paired with labels by position, so both arrays must keep the same order and length. The
        // names are those Start searches for, and the labels are only what is shown.
        const char* buttons[] = {"EffectiveOnRunning", "Serialize",   "Check",
                                 "ClearAll",           "CloseButton", "MediationDebugger"};
        const char* labels[] = {"Mock (memory)", "Mock (file)", "Check",
                                "Clear all",     "Close",       "Ads debugger"};
        for (std::size_t i = 0; i < std::size(buttons); ++i)
            MakeButton(Row(buttons[i], root, 880 + 130 * static_cast<float>(i), 110, 0.2f, 0.8f), labels[i]);
        // Drop-downs last, so an open list lies over the fields and buttons.
        for (const auto& [name, top] : dropdowns) {
            GameObject* dropdown = root->FindChild(name);
            dropdown->SetSiblingIndex(static_cast<int>(root->ChildCount()) - 1);
        }
        // Added last because Start looks for the widgets by name and needs them all to exist.
        root->AddComponent<ConfigPanel>();
    });
}

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
