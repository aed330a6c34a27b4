#pragma once
// The client activities' host facade over the game's TileProvider and TileDurnel, made for each
// launch of the client activities.
#include "activities/zur_activity_launcher.h"

namespace Corvane::Launch::Modules {

Activities::ActivityHosts MakeActivityHosts();

}  // namespace Corvane::Launch::Modules
