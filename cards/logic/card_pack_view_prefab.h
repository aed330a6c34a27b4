#pragma once
// The pack-opening view as the card logic drives it: its root keys and the action it sends when
// the cards have flown to the card tab.
#include <cstdint>
#include <string>

#include "cards/logic/adapters/card_ui_data.h"
#include "ui_binding/views/art_key.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtCardCollection::Def {

class ICardPackViewPrefab : public virtual ArtCore::IArtPrefab {
public:
    static constexpr const char* Address =
        "Packages/art.card.collection/Assets/Art/ArtCardPackPopupPrefabPrefab.prefab";

    static inline const ArtCore::ArtKey<CardPackUiData> Item{"item"};
    static inline const ArtCore::ArtKey<std::string> TapText{"tapText"};
    static inline const ArtCore::ArtKey<std::int32_t> CardFlyEndType{"cardFlyEndType"};
    static inline const ArtCore::ArtKey<std::int32_t> StarFlyEndType{"starFlyEndType"};
    static inline const ArtCore::ArtKey<> ActionOnFlyCardItemEnd{"actionOnFlyCardItemEnd"};
};

}  // namespace ArtCardCollection::Def
