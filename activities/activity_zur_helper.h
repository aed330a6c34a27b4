#pragma once
// The running activity systems by activity type, as the event modules' host code and the
// game's module configs look them up. Nothing registers a system until the activity systems
// are built, so every lookup answers null for now.
//
//   if (auto* race = dynamic_cast<ISpaceRaceSystem*>(ActivityZurHelper::GetSystem(11))) ...
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

namespace Corvane::Activities {

class IActivitySystem {
public:
    virtual ~IActivitySystem() = default;
};

// The space race; "shopping_race" is the UI type of its shopping reskin.
class ISpaceRaceSystem : public virtual IActivitySystem {
public:
    virtual std::string GetUiType() const = 0;
};

class ActivityZurHelper {
public:
    ActivityZurHelper() = delete;

    // The running system of that type, or null.
    static IActivitySystem* GetSystem(std::int32_t activityType);
    // Replaces the system of that type; null removes it.
    static void RegisterSystem(std::int32_t activityType, std::shared_ptr<IActivitySystem> system);
    static void ResetForTests();
};

}  // namespace Corvane::Activities
