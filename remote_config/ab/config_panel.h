#pragma once
// The developer's config panel over DebugBrindexMock: choose a config or CMS table, a row key
// (filtered by typing) and a column title, see the cell's live value, and mock it in memory
// ("EffectiveOnRunning") or in the mock file ("Serialize"); "Check" lists every mock, "ClearAll"
// drops them; "MediationDebugger" opens the ads SDK's debugger. A release build does not register the scene;
// a debug build whose settings' ConfigType is not "debug" leaves it empty.
//
//   RegisterConfigPanelScene(engine.Scenes());
//   engine.Scenes().LoadScene(ConfigPanelSceneName);
//
// Main thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/signal.h"
#include "remote_config/ab/debug_brindex_mock.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

namespace Infrastructure::Brindex::ArchCode::Brindex {

inline constexpr const char* ConfigPanelSceneName = "ConfigPanel";

// A drop-down list: its label shows the chosen option; a click opens the option list, a click
// on an option chooses it and closes the list.
class ConfigDropdown : public engine::Behaviour {
public:
    static constexpr float RowHeight = 72;
    static constexpr int VisibleRows = 8;

    engine::Signal<int> onValueChanged;

    void SetOptions(std::vector<std::string> options);
    const std::vector<std::string>& Options() const { return options_; }
    // -1 when nothing is chosen.
    int Value() const { return value_; }
    const std::string& Chosen() const;
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void Show();
    void Hide();
    bool IsShown() const;

    // Builds the label button and the closed option list under `parent`.
    static ConfigDropdown* Create(const std::string& name, engine::GameObject* parent);

private:
    void Refresh();
    void Rebuild();

    std::vector<std::string> options_;
    int value_ = -1;
    engine::ui::Text* label_ = nullptr;
    engine::GameObject* list_ = nullptr;
    engine::GameObject* content_ = nullptr;
};

// The listing of every mock, over the panel until its close button.
class ConfigDetail {
public:
    static ConfigDetail& Instance();
    void Show();
    void Hide();
    bool IsShown() const { return static_cast<bool>(view_); }
    std::string ShownText() const;

private:
    engine::Ref<engine::GameObject> view_;
    engine::Ref<engine::ui::Text> label_;
};

class ConfigPanel : public engine::Behaviour {
public:
    // The console error for a key that is not in the chosen table.
    static constexpr const char* NotFoundLog = "未找到";

    const std::string& CurrentTable() const;
    // What the "MediationDebugger" button opens; the launch sets it (nothing without ads).
    static void SetMediationDebugger(std::function<void()> open);
    static void ResetForTests();

protected:
    void Start() override;

private:
    struct Widgets {
        ConfigDropdown* config = nullptr;
        ConfigDropdown* item = nullptr;
        ConfigDropdown* value = nullptr;
        engine::ui::InputField* itemInput = nullptr;
        engine::ui::InputField* content = nullptr;
    };

    const ConfigContent* Current() const;
    void OnConfigChosen(int index);
    void OnItemTyped(const std::string& text);
    void OnItemSearch();
    void OnItemClear();
    // The chosen key is one of the chosen table's; else the console error and false.
    bool CheckKey() const;
    void UpdateCurrentContentValue();
    void Mock(bool toFile);

    Widgets w_;
    std::vector<std::string> shownItems_;
};

// The panel's scene: a canvas with the widgets by their names and a ConfigPanel.
void RegisterConfigPanelScene(engine::SceneManager& scenes);

}  // namespace Infrastructure::Brindex::ArchCode::Brindex
