#pragma once
// The book list, the card list popup, the single-card popup, the blue-star exchange explanation and
// the help page as the card logic drives them: their root keys and the actions it waits on.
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

class ICardBookListPrefab : public virtual ArtCore::IArtPrefab {
public:
    static constexpr const char* Address =
        "Packages/art.card.collection/Assets/Art/ArtCardBookListPrefabPrefab.prefab";

    static inline const ArtCore::ArtKey<std::string> Title{"title"};
    static inline const ArtCore::ArtKey<bool> IsLock{"isLock"};
    static inline const ArtCore::ArtKey<std::string> LockText{"lockText"};
    static inline const ArtCore::ArtKey<std::vector<CardBookRowItemUiData>> Items{"items"};
    static inline const ArtCore::ArtKey<CardBookUiData> UpdateItem{"updateItem"};
    static inline const ArtCore::ArtKey<ArtView::ProgressParam> StarProgress{"starProgress"};
    static inline const ArtCore::ArtKey<std::int32_t> ScrollIndex{"scrollIndex"};
    static inline const ArtCore::ArtKey<CardBookUiData> ActionOnClickClaimReward{"actionOnClickClaimReward"};
    static inline const ArtCore::ArtKey<CardBookUiData> ActionOnClickCardBook{"actionOnClickCardBook"};
    static inline const ArtCore::ArtKey<> ActionOnStarProgressEnd{"actionOnStarProgressEnd"};
    static inline const ArtCore::ArtKey<> ActionOnClickShop{"actionOnClickShop"};
    static inline const ArtCore::ArtKey<> ActionOnClickIntro{"actionOnClickIntro"};
    static inline const ArtCore::ArtKey<> ActionOnClickProgress{"actionOnClickProgress"};
};

class IOneCardPopupPrefab : public virtual ArtCore::IArtPrefab {
public:
    static constexpr const char* Address =
        "Packages/art.card.collection/Assets/Art/ArtOneCardPopupPrefab.prefab";

    static inline const ArtCore::ArtKey<CardItemUiData> Item{"item"};
    static inline const ArtCore::ArtKey<> ActionOnClickMoreCardsButton{"actionOnClickMoreCardsButton"};
};

// The blue-star exchange explanation: the bar and the picture of the pack the stars buy.
class ICardStarConversionPrefab : public virtual ArtCore::IArtPrefab {
public:
    static constexpr const char* Address =
        "Packages/art.card.collection/Assets/Art/ArtCardStarConversionPrefab.prefab";

    static inline const ArtCore::ArtKey<ArtView::ProgressParam> StarProgress{"starProgress"};
    static inline const ArtCore::ArtKey<std::string> CardSpritePath{"cardSpritePath"};
    static inline const ArtCore::ArtKey<> ActionOnClickCloseButton{"actionOnClickCloseButton"};
};

// The collection's help page; it shows the texts of its asset.
class ICardCollectionIntroPrefab : public virtual ArtCore::IArtPrefab {
public:
    static constexpr const char* Address =
        "Packages/art.card.collection/Assets/Art/ArtCardCollectionIntroPrefab.prefab";

    static inline const ArtCore::ArtKey<> ActionOnTapToClaim{"actionOnTapToClaim"};
};

}  // namespace ArtCardCollection::Def
