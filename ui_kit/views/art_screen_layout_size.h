#pragma once
// Optional components that answer for their object's size in the screen layout.
#include "engine/ui/rect_transform.h"

namespace ArtCore {

class IArtScreenLayoutGetSize {
public:
    virtual ~IArtScreenLayoutGetSize() = default;
    virtual engine::ui::Vector2 GetSize() const = 0;
};

class IArtScreenLayoutSetSize {
public:
    virtual ~IArtScreenLayoutSetSize() = default;
    virtual void SetSize(engine::ui::Vector2 size) = 0;
};

}  // namespace ArtCore
