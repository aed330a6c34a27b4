#pragma once
// Label animations: TextScroll scrolls a text wider than its box back and forth (pausing at
// each end), LoadingTextAnim cycles the dots of a loading label.
//
//   marquee->ShowContent("A very long offer title");
//
// Main thread only.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ArtCore {

class TextScroll : public engine::Behaviour {
public:
    static constexpr float ResetDelaySeconds = 0.2f;

    void ShowContent(const std::string& text);
    void HideContent();
    bool Moving() const { return activate; }

    float speed = 3;  // 0.1 to 10
    float scrollDelayTime = 2;
    engine::ui::RectTransform* contentTransform = nullptr;
    engine::ui::Vector2 StartPoint{};
    engine::ui::Text* content = nullptr;
    engine::ui::Color myColor{0, 0, 0, 0};
    bool activate = false;
    engine::ui::CanvasGroup* myAlpha = nullptr;
    // True: moving left.
    bool LoopDirection = true;
    engine::RoutineHandle coroutine;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ResetText();
    void StopMoving();
    void MoveAfter(float seconds);
    void StopPending();
    static engine::Routine After(engine::Ref<TextScroll> self, float seconds, bool reset);

    bool started_ = false;
};

class LoadingTextAnim : public engine::Behaviour {
public:
    engine::ui::Text* loadingText = nullptr;
    std::vector<std::string> _textStrList{"Loading", "Loading.", "Loading..", "Loading..."};
    float Interval = 0.5f;
    int _index = 0;
    float _curTime = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void Show();
};

}  // namespace ArtCore
