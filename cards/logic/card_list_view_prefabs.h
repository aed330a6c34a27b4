#pragma once
// The card list popup and the single-card popup as the card logic drives them: their root keys
// and the actions it waits on.
#include <cstdint>
#include <string>
#include <vector>

#include "cards/logic/adapters/card_ui_data.h"
#include "ui_binding/views/art_key.h"
#include "ui_binding/views/i_art_prefab.h"

namespace ArtCardCollection::Def {

class ICardListUIPrefab : public virtual ArtCore::IArtPrefab {
public:
    static constexpr const char* Address =
        "Packages/art.card.collection/Assets/Art/ArtCardListUIPrefab.prefab";

    static inline const ArtCore::ArtKey<CardBookUiData> CardBook{"cardBook"};
    static inline const ArtCore::ArtKey<std::vector<CardItemUiData>> CardItems{"cardItems"};
    static inline const ArtCore::ArtKey<std::string> RewardText{"rewardText"};
    // A card tap: the parameter map of its action, whose "id" is the card id.
    static inline const ArtCore::ArtKey<std::int32_t> ActionOnClickCardItem{"actionOnClickCardItem"};
    static inline const ArtCore::ArtKey<> ActionOnClickCloseButton{"actionOnClickCloseButton"};
};

class IOneCardPopupPrefab : public virtual ArtCore::IArtPrefab {
public:
    static constexpr const char* Address =
        "Packages/art.card.collection/Assets/Art/ArtOneCardPopupPrefab.prefab";

    static inline const ArtCore::ArtKey<CardItemUiData> Item{"item"};
    static inline const ArtCore::ArtKey<> ActionOnClickMoreCardsButton{"actionOnClickMoreCardsButton"};
};

}  // namespace ArtCardCollection::Def
