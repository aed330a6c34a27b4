/*
 * Moves an over-wide label back and forth in its box, and steps a loading label through a list of
 * strings. Showing a text hides the label, waits briefly, then measures it and either centres it
 * or sets it to its left end. From there Update moves it until it passes an end, and a delayed
 * routine starts the way back. One coroutine handle serves both the measuring delay and the
 * pauses, so a new wait first cancels the old one.
 */
#include "ui_kit/views/text_scroll.h"

#include "engine/ref.h"
#include "engine/time.h"
#include "engine/waits.h"

namespace ArtCore {

namespace {

void SetAlpha(engine::ui::Text* label, float alpha) {
    if (!label) return;
    auto colour = label->GetColor();
    colour.a = alpha;
    label->SetColor(colour);
}

}  // namespace

// ShowContent and HideContent may run this before the engine does. The guard matters because a
// second pass would record the colour after its alpha had been set to 0.
void TextScroll::Start() {
    if (started_) return;
    myAlpha = GetComponent<engine::ui::CanvasGroup>();
    auto* object = GetGameObject();
    // Searches the children, not this object, and takes the first text found, inactive ones
    // included. A label assigned beforehand is kept.
    for (std::size_t i = 0; i < object->ChildCount() && !content; ++i)
        content = object->Child(i)->GetComponentInChildren<engine::ui::Text>(true);
    if (content) {
        contentTransform = content->GetRectTransform();
        myColor = content->GetColor();
    }
    started_ = true;
}

void TextScroll::OnDestroy() {
    StopPending();
}

void TextScroll::StopPending() {
    if (coroutine.Running()) StopRoutine(coroutine);
    coroutine = {};
}

void TextScroll::StopMoving() {
    activate = false;
}

// The object may be destroyed during the wait, so the routine is static and checks its reference
// before touching any member.
engine::Routine TextScroll::After(engine::Ref<TextScroll> self, float seconds, bool reset) {
    co_yield engine::WaitSeconds(seconds);
    if (!self) co_return;
    if (reset)
        self->ResetText();
    else
        self->activate = true;
}

void TextScroll::MoveAfter(float seconds) {
    StopPending();
    if (IsActiveAndEnabled()) coroutine = StartRoutine(After(engine::Ref<TextScroll>(this), seconds, false));
}

void TextScroll::ShowContent(const std::string& text) {
    if (!started_) Start();
    if (myAlpha) myAlpha->SetAlpha(1);
    // An empty string keeps the label's present text and simply shows it again.
    if (content && !text.empty()) content->SetText(text);
    StopPending();
    StopMoving();
    // Keeps the label invisible until ResetText has placed it, so it is not seen jumping from its
    // old position.
    SetAlpha(content, 0);
    if (IsActiveAndEnabled())
        coroutine = StartRoutine(After(engine::Ref<TextScroll>(this), ResetDelaySeconds, true));
}

void TextScroll::ResetText() {
    auto* own = dynamic_cast<engine::ui::RectTransform*>(GetTransform());
    if (!contentTransform || !own) return;
    const float boxWidth = own->GetRect().width;
    const float textWidth = contentTransform->GetRect().width;
    StartPoint = contentTransform->AnchoredPosition();
    if (boxWidth > textWidth) {
        contentTransform->SetAnchoredPosition({0, StartPoint.y});
    } else {
        // Lines up the left edges of text and box. With a box of 200 and a text of 300, x starts
        // at 50, and the right edges meet at -50.
        StartPoint.x = textWidth / 2 - boxWidth / 2;
        contentTransform->SetAnchoredPosition(StartPoint);
        LoopDirection = true;
        MoveAfter(scrollDelayTime);
    }
    if (content) content->SetColor(myColor);
}

void TextScroll::Update() {
    if (!activate || !contentTransform) return;
    auto position = contentTransform->AnchoredPosition();
    // Speed counts hundreds of units per second: 3 moves the text 300 units a second, or 5 in a
    // frame of 1/60 s.
    const float step = speed * 100 * static_cast<float>(engine::Time::DeltaTime());
    position.x += LoopDirection ? -step : step;
    contentTransform->SetAnchoredPosition(position);
    // The text may pass the end by up to one step and is not pulled back; turning the direction
    // round takes it inside again.
    if (LoopDirection && position.x < -StartPoint.x) {
        StopMoving();
        LoopDirection = false;
        MoveAfter(scrollDelayTime);
    } else if (!LoopDirection && position.x > StartPoint.x) {
        StopMoving();
        LoopDirection = true;
        MoveAfter(scrollDelayTime);
    }
}

void TextScroll::HideContent() {
    if (!started_) Start();
    if (myAlpha) myAlpha->SetAlpha(0);
    const bool unrecorded = myColor.r == 0 && myColor.g == 0 && myColor.b == 0 && myColor.a == 0;
    // The colour must be read before the alpha is cleared below, or the next show would restore an
    // invisible label.
    if (unrecorded && content) myColor = content->GetColor();
    StopPending();
    StopMoving();
    SetAlpha(content, 0);
}

void LoadingTextAnim::Start() {
    _index = 0;
    Show();
    _curTime = Interval;
}

void LoadingTextAnim::Show() {
    if (loadingText && _index >= 0 && static_cast<std::size_t>(_index) < _textStrList.size())
        loadingText->SetText(_textStrList[static_cast<std::size_t>(_index)]);
}

void LoadingTextAnim::Update() {
    // Nothing to cycle through: no division by an empty list.
    if (_textStrList.empty()) return;
    _curTime -= static_cast<float>(engine::Time::DeltaTime());
    if (_curTime > 0) return;
    // Wraps to the first string after the last: with four strings, index 3 goes to 0.
    _index = (_index + 1) % static_cast<int>(_textStrList.size());
    Show();
    // Starts a full interval again without carrying over the excess, so a long frame advances one
    // string and no more.
    _curTime = Interval;
}

}  // namespace ArtCore
