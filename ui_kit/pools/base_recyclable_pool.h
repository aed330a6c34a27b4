#pragma once
// What every pool has: its name, how many idle objects it keeps, whether it never reuses. The
// misuse reports of both pool managers go through Report.
#include <cstdint>
#include <string>

#include "ui_kit/pools/recyclable.h"

namespace engine {
class GameObject;
}

namespace Infrastructure::Recyclable {

class BaseRecyclablePool {
public:
    // The most objects one warm-up may ask for.
    static constexpr std::int32_t RecyclablePoolCountUpperLimit = 1000;

    BaseRecyclablePool(RecyclablePoolName poolName, std::int32_t countLimit, bool isAlwaysNew)
        : PoolName(poolName), CountLimit(countLimit), IsAlwaysNew(isAlwaysNew) {}
    virtual ~BaseRecyclablePool() = default;

    RecyclablePoolName PoolName;
    // 0 or less keeps none.
    std::int32_t CountLimit;
    bool IsAlwaysNew;

    // Destroys the object if there is one.
    static void StaticDestroyObject(engine::GameObject* obj);

    // "Recyclable" "P2", with an error whose message is `error` when it is not empty.
    static void Report(const std::string& message, const std::string& error);

protected:
    // Whether a returned object is kept, with `idle` objects kept already.
    bool Keeps(std::size_t idle) const {
        return !IsAlwaysNew && CountLimit >= 1 && idle < static_cast<std::size_t>(CountLimit);
    }
    // How many a warm-up of `count` makes the idle queue hold at most.
    std::size_t WarmTarget(std::int32_t count) const;
};

}  // namespace Infrastructure::Recyclable
