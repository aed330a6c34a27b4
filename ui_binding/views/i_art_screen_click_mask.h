#pragma once
// The full-screen click blocker as the views see it.
#include <functional>

namespace ArtCore {

class IArtScreenClickMask {
public:
    virtual ~IArtScreenClickMask() = default;
    // Blocks input at once; the returned action frees it again, as does the passing of
    // maxSeconds, whichever comes first.
    virtual std::function<void()> ShowAutoHideMask(float maxSeconds) = 0;
};

}  // namespace ArtCore
