#pragma once
// The story's star count, which the home page's story star text shows. Until the story exists
// the installed source is StarDataControlStandIn: no story, no stars. Main thread only.
#include <cstdint>
#include <functional>

namespace TileStory {

class StarDataControl {
public:
    StarDataControl() = delete;

    using Source = std::function<std::int32_t()>;

    static std::int32_t GetStarCount();
    // Null puts the stand-in back.
    static void SetSource(Source source);
};

struct StarDataControlStandIn {
    std::int32_t operator()() const { return 0; }
};

}  // namespace TileStory
