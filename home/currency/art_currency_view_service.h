#pragma once
// Currency view services: one per style, on the bootstrap object, each making the icon object of
// an asset id from its icon templates. The first use of the interface adds the "time" value
// converter of the view formats. A bootstrap object without services gets the default ones.
//
//   if (auto* service = IArtCurrencyViewService::Get("NormalInfo"))
//       engine::GameObject* icon = service->GetCurrencyView(100, parent);
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/ui/sprite.h"
#include "ui_kit/widgets/object_template.h"

namespace ArtCurrency::View {

class IArtCurrencyViewService {
public:
    static constexpr const char* TimeConverterName = "time";

    virtual ~IArtCurrencyViewService() = default;
    // Override sprites by asset id written in decimal.
    virtual std::map<std::string, std::shared_ptr<engine::ui::Sprite>>& CurrencyDic() = 0;
    virtual std::string GetCurrencyViewType() const = 0;
    // A new icon object under `parent`.
    virtual engine::GameObject* GetCurrencyView(std::int32_t currencyType, engine::GameObject* parent) = 0;

    // The first service of that style on the bootstrap object (inactive ones included), else
    // the first service, else null.
    static IArtCurrencyViewService* Get(const std::string& style);
    // Every service on the bootstrap object.
    static std::vector<IArtCurrencyViewService*> All();
    static bool IsReady();
    // Waits frame by frame until a service has been seen.
    static engine::Routine WaitForReady();
    // Adds the converter; done by every operation above.
    static void EnsureStarted();
    // Puts the game's own services on the bootstrap object when it holds none.
    static void SetDefaultServices(std::function<void()> installer);
    // Tests: forgets the default services.
    static void ResetForTests();
};

// minutes -> "{m}min" within an hour either way, else "{h}h" or "{h}h{r}m".
std::string FormatCurrencyTime(std::int64_t minutes);

// One icon template of a service: the asset id, what it makes, and its default picture by name.
struct ArtCurrencyIconTemplate {
    std::int32_t id = 0;
    std::string desc;
    std::string icon;
    ArtCore::ObjectTemplate make;
};

class ArtCurrencyViewService : public engine::Behaviour, public IArtCurrencyViewService {
public:
    std::vector<ArtCurrencyIconTemplate> _manifests;

    std::map<std::string, std::shared_ptr<engine::ui::Sprite>>& CurrencyDic() override {
        return currencyDic_;
    }
    // The name of its object.
    std::string GetCurrencyViewType() const override;
    // An id without template gives an empty object "CurrencyType({id})".
    engine::GameObject* GetCurrencyView(std::int32_t currencyType, engine::GameObject* parent) override;

private:
    std::map<std::string, std::shared_ptr<engine::ui::Sprite>> currencyDic_;
};

}  // namespace ArtCurrency::View
