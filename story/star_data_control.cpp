/*
 * Answers the star count through one replaceable function.
 */
#include "story/star_data_control.h"

#include <utility>

namespace TileStory {

namespace {

StarDataControl::Source& Slot() {
    static auto* source = new StarDataControl::Source(StarDataControlStandIn{});  // never destroyed at exit
    return *source;
}

}  // namespace

std::int32_t StarDataControl::GetStarCount() {
    return Slot()();
}

void StarDataControl::SetSource(Source source) {
    Slot() = source ? std::move(source) : Source(StarDataControlStandIn{});
}

}  // namespace TileStory
