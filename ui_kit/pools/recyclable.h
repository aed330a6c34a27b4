#pragma once
// What the object pools keep: the pool names and the poolable things, which are told when they
// are taken from a pool, put back and destroyed. View objects carry a RecyclableMono; plain
// objects are RecyclableElements.
#include <cstdint>
#include <string>

#include "engine/behaviour.h"

namespace Infrastructure::Recyclable {

enum class RecyclablePoolName : std::int32_t {
    TileViewPool = 0,
    TileViewParticlePool = 1,
    PropellerViewPool = 2,
    HammerViewPool = 3,
    TileTipsPool = 4,
    MagnetPool = 5,
    SuperMagnetPool = 6,
    GlassBoxPool = 7,
};

// The value's name ("TileViewPool"); the number for a value outside the enumeration.
std::string PoolNameText(RecyclablePoolName name);

class IRecyclable {
public:
    virtual ~IRecyclable() = default;
    virtual RecyclablePoolName GetPoolId() const = 0;
    virtual void OnRecyclableFetched() = 0;
    virtual void OnRecyclableRecycled() = 0;
    virtual void OnRecyclableDestroy() = 0;
};

class RecyclableMono : public engine::Behaviour, public IRecyclable {};

class RecyclableElement : public IRecyclable {};

}  // namespace Infrastructure::Recyclable
