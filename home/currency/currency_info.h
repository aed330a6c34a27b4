#pragma once
// The numbers an asset icon shows: a count, or a progress towards a maximum. Bindings on the
// icon object read them as "count", "progress" and "maxProgress".
#include <cstdint>
#include <memory>

#include "core/logic/fields.h"
#include "ui_binding/views/art_key.h"

namespace ArtCurrency::Def {

struct CurrencyInfo {
    std::int32_t Count = 0;
    std::int32_t Progress = 0;
    std::int32_t MaxProgress = 0;

    // The typed keys of the three numbers.
    class Scheme final : public ArtCore::ArtKey<> {
    public:
        Scheme() = default;
        Scheme(const Scheme&) = delete;
        Scheme& operator=(const Scheme&) = delete;
        const ArtCore::ArtKey<std::int32_t> count{"count", this};
        const ArtCore::ArtKey<std::int32_t> progress{"progress", this};
        const ArtCore::ArtKey<std::int32_t> maxProgress{"maxProgress", this};
    };
};

LOGIC_FIELDS(CurrencyInfo, {"Count", &CurrencyInfo::Count, "count"},
             {"Progress", &CurrencyInfo::Progress, "progress"},
             {"MaxProgress", &CurrencyInfo::MaxProgress, "maxProgress"});

using CurrencyInfoPtr = std::shared_ptr<CurrencyInfo>;

}  // namespace ArtCurrency::Def
