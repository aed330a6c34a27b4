#pragma once
// The tile and debuff models of the packaged content, read once before the first board test
// (without the client tile table). They never change, so every test may share them.
#include "board/config/board_models.h"

namespace boardtest {

const Corvane::Config::BoardModelsPtr& PackagedModels();

}  // namespace boardtest
