#pragma once
// What the quit-level retention outlet asks of the event modules: the items a player is about to
// lose (first step) and a view of a reward nearly earned (second step). The event modules put
// their plug-ins under the bootstrap root; the outlet asks them in priority order.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "home/currency/currency_info.h"

namespace engine {
class Transform;
}
namespace ArtCore {
class IArtOpenContext;
class IArtPrefab;
}  // namespace ArtCore

namespace ArtRemain {

// One thing at stake: a currency or asset type drawn as its icon, the id of its name text, the
// amount (none for items shown by icon and name only) and the event's extra line, if any.
struct Item {
    static constexpr const char* ExtraInfoTypeViziReruv = "ViziReruv";
    static constexpr const char* ExtraInfoTypeDivoVaruv = "DivoVaruv";

    std::int32_t Type = 0;
    std::int32_t Name = 0;
    ArtCurrency::Def::CurrencyInfoPtr Info;
    std::optional<std::string> ExtraInfoType;
};

using OpenContextPtr = std::shared_ptr<ArtCore::IArtOpenContext>;
using ItemsCallback = std::function<void(std::exception_ptr error, std::vector<Item> items)>;
using ViewsCallback = std::function<void(std::exception_ptr error, std::vector<ArtCore::IArtPrefab*> views)>;
using ViewCallback = std::function<void(std::exception_ptr error, ArtCore::IArtPrefab* view)>;

class IArtRemainStepFirstPlugin {
public:
    virtual ~IArtRemainStepFirstPlugin() = default;
    // Calls `cb` once with the event's items at stake; none when nothing is.
    virtual engine::Routine ArtRemainStepFirst(ItemsCallback cb, OpenContextPtr ctx) = 0;
    // Lower values are asked first.
    virtual std::int32_t GetStepFirstPriority() const = 0;
};

class IArtRemainStepSecondPlugin {
public:
    virtual ~IArtRemainStepSecondPlugin() = default;
    // Opens its own content view and calls `cb` once with the views it opened.
    virtual engine::Routine ArtRemainStepSecond(ViewsCallback cb, OpenContextPtr ctx,
                                                engine::Transform* parent) = 0;
    virtual std::int32_t GetStepSecondPriority() const = 0;
};

}  // namespace ArtRemain
