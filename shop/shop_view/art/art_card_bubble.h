#pragma once
// Where the card-pack bubble's body sits beside the cell it points at: right, middle or left by
// the cell's world x, above or below (arrow down or up) by its world y against a threshold that
// is lower on screens of a short vertical layout.
namespace ArtIAPCell::Art {

class ArtCardBubble {
public:
    enum class CardBookLevel : int { None = 0, Normal = 1, Big = 2, Super = 3 };

    static constexpr const char* BubbleName = "ArtCardBubble";
    static constexpr float DefaultToDownPos = 3.0f;
    static constexpr float ShortLayoutToDownPos = 1.72f;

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
};

}  // namespace ArtIAPCell::Art
