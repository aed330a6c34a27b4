#pragma once
// The counters of the top bar's top-left corner (coins, golden tiles, collected tiles), of which
// at most one shows in a level.
#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace Corvane::GamePlayer::View::CorePlay::Top {

enum class PriorityEnum : std::int32_t { Coin = 1, Tiles = 2 };

class ILeftTopComponent {
public:
    virtual ~ILeftTopComponent() = default;
    virtual engine::GameObject* ViewObject() = 0;
    virtual std::int32_t GetPriority() = 0;
    virtual bool CanShow() = 0;
    virtual void Reset() = 0;
    virtual bool IsShowing() const = 0;
    virtual void SetIsShowing(bool isShowing) = 0;
};

// Sorts the candidates by priority (equal ones keep their order) and shows the first that can
// show, reset; every other one is hidden. Null entries are skipped. Returns the one shown, or
// null.
ILeftTopComponent* SelectLeftTopComponent(std::vector<ILeftTopComponent*> candidates);

}  // namespace Corvane::GamePlayer::View::CorePlay::Top
