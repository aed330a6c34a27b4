#pragma once
// File names that come from downloaded or remotely configured text are used only when they are a
// plain name, so they cannot point outside the folder they are meant for.
#include "engine/file_name.h"

namespace core {

using engine::IsPlainFileName;

}  // namespace core
