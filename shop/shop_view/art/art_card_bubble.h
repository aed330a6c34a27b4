#pragma once
// ArtCardBubble: the bubble "ArtCardBubble" of the card-pack cell's info button. It tells how many
// cards the offer gives and shows the card book picture of the offer's level; its body sits
// right, middle or left of the cell by the cell's x, and above or below it (arrow down or up) by
// the cell's y against a threshold that is lower on screens of a short vertical layout. Positions
// are in layout units from the screen's centre. One bubble object is made and reused.
//
//   BubbleManager::Instance().ShowBubble(std::make_shared<ArtCardBubbleParam>(
//       trigger, cellTransform, level, cardCount, sortingOrder));
//
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_kit/widgets/bubble/i_bubble.h"

namespace ArtIAPCell::Art {

class ArtCardBubbleParam;

class ArtCardBubble : public engine::Behaviour, public Infrastructure::Bubble::IBubble {
public:
    enum class CardBookLevel : int { None = 0, Normal = 1, Big = 2, Super = 3 };

    static constexpr const char* BubbleName = "ArtCardBubble";
    static constexpr float DefaultToDownPos = 3.0f;
    static constexpr float ShortLayoutToDownPos = 1.72f;
    // The card count text's id; its one placeholder takes the count.
    static constexpr std::int32_t GetCardsTextId = 800018;

    struct Placement {
        int rootXIndex = 1;  // into rootPositionsX
        bool arrowUp = false;
        float bodyY = 0;
    };

    // The threshold when the bubble is made: the lower one when the scene's layout height for
    // the standard 11.7 is below 11.7.
    static float ToDownPos(float layoutY) {
        return layoutY < 11.7f ? ShortLayoutToDownPos : DefaultToDownPos;
    }
    static Placement Place(float parentX, float parentY, float toDownPos, float rootPositionY);
    // Entry of cardSprites: 1 for Big, 2 for Super, else 0.
    static int SpriteIndex(int level);

    float autoDismissSecond = 3;
    engine::Ref<engine::Transform> rootTrans;
    engine::Ref<engine::ui::Text> getCardsText;
    engine::Ref<engine::ui::Image> cardSpriteRenderer;
    engine::Ref<engine::ui::Canvas> sortingGroup;
    engine::Ref<engine::GameObject> arrowUpObj;
    engine::Ref<engine::GameObject> arrowDownObj;
    // Sprite names: ordinary, Big, Super.
    std::array<std::string, 3> cardSprites;
    std::array<float, 3> rootPositionsX{};
    float rootPositionY = 0;

    void Awake() override;

    bool IsWorldPointInBubble(engine::ui::Vector2) const override { return false; }
    float GetAutoHideSeconds() const override { return autoDismissSecond; }
    engine::Transform* GetTransform() const override { return engine::Component::GetTransform(); }
    Infrastructure::Bubble::BubbleParamPtr GetParam() const override;
    bool CanShow() const override { return true; }
    // Anything but an ArtCardBubbleParam is ignored.
    void DoShow(const Infrastructure::Bubble::BubbleParamPtr& param) override;
    void DoHide() override;
    bool Reuse() const override { return true; }

    float ToDownPosition() const { return _bubbleToDownPos; }
    // The name of the card book picture shown last.
    const std::string& ShownCardSprite() const { return _shownSprite; }

private:
    void SetCardBook(int level);

    std::shared_ptr<const ArtCardBubbleParam> _param;
    float _bubbleToDownPos = DefaultToDownPos;
    std::string _shownSprite;
};

class ArtCardBubbleParam : public Infrastructure::Bubble::IBubbleParam {
public:
    ArtCardBubbleParam(engine::ui::RectTransform* triggerCollider, engine::Transform* bubbleParent,
                       int cardBookLevel, int cardCount, int sortingOrder)
        : triggerCollider_(triggerCollider),
          bubbleParent_(bubbleParent),
          CardBookLevel(cardBookLevel),
          CardCount(cardCount),
          SortingOrder(sortingOrder) {}

    std::string BubbleName() const override { return ArtCardBubble::BubbleName; }
    engine::Transform* BubbleParent() const override { return bubbleParent_.Get(); }
    engine::ui::RectTransform* TriggerCollider() const override { return triggerCollider_.Get(); }

private:
    engine::Ref<engine::ui::RectTransform> triggerCollider_;
    engine::Ref<engine::Transform> bubbleParent_;

public:
    const int CardBookLevel;
    const int CardCount;
    const int SortingOrder;
};

// Registers the bubble's component for view assets.
void RegisterArtCardBubbleComponent();

}  // namespace ArtIAPCell::Art
