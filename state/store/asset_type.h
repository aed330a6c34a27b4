#pragma once
// How an asset counts: ByCount (a count kept per asset) or ByTime (an end time to which granted
// minutes are added). The server asset table reads the kind from its "Type" column, so the one
// definition lives with that table; the store and the rules use it under their own namespace.
#include "state/config/server_tables.h"

namespace Corvane::ServerData::Actions {

using AssetType = Corvane::Config::AssetType;

}  // namespace Corvane::ServerData::Actions
