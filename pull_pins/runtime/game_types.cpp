/*
 * Turns an entity kind into its name and into the event name built on it: EntityType::Coal gives
 * "ArtPullPins_EntityStateChange_Coal".
 */
#include "pull_pins/runtime/game_types.h"

namespace ArtPullPins::Raw {

const char* EntityTypeName(EntityType type) {
    switch (type) {
        case EntityType::Default:
            return "Default";
        case EntityType::Stone:
            return "Stone";
        case EntityType::Coal:
            return "Coal";
        case EntityType::Coin:
            return "Coin";
        case EntityType::Ice:
            return "Ice";
        case EntityType::Water:
            return "Water";
        case EntityType::Bomb:
            return "Bomb";
    }
    // Reached only by a value outside the enum, such as a cast number; it then shares the Default
    // event.
    return "Default";
}

std::string PullPinsConst::GetEventName(EntityType type) {
    return std::string(EntityStateChange) + EntityTypeName(type);
}

}  // namespace ArtPullPins::Raw
