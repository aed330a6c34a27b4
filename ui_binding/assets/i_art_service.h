#pragma once
// What every service of the view layer is, so that a package app can hold them side by side.
namespace ArtCore {

class IArtService {
public:
    virtual ~IArtService() = default;
};

}  // namespace ArtCore
