#pragma once
// Shared pieces of the effect services: the error for a broken effect data file and where a
// data file named by the game is looked for.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::fx {

// An effect data file (skeleton, video) that is missing or cannot be read; the message names it.
class FxDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "file://" is dropped; an absolute path stays as it is; a relative one is taken under the
// packaged content folder and may not climb out of it (FxDataError).
std::filesystem::path ResolveFxPath(std::string_view location);

// The whole file as text; FxDataError naming the file when it cannot be read.
std::string ReadFxFile(const std::filesystem::path& file);

}  // namespace engine::fx
