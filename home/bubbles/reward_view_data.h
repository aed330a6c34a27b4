#pragma once
// The record of one reward slot: the picture and count text of a single item, tinted by a colour
// state ("red", "green"), or the picture of a box.
#include <string>

#include "core/logic/fields.h"
#include "ui_binding/views/art_key.h"

namespace ArtTile::ArtRewardView::Def {

struct RewardData {
    static constexpr const char* ShowTypeRed = "red";
    static constexpr const char* ShowTypeGreen = "green";

    // Empty when the slot shows a box.
    std::string PropPath;
    // Empty when the slot shows an item.
    std::string BoxPath;
    // The text under the item: a count such as x5, or a duration.
    std::string PropContent;
    std::string ShowType;

    class Scheme : public ArtCore::ArtKey<RewardData> {
    public:
        explicit Scheme(std::string key = {}, const ArtCore::IArtKey<>* keyParent = nullptr)
            : ArtCore::ArtKey<RewardData>(std::move(key), keyParent) {}
        Scheme(const Scheme&) = delete;
        Scheme& operator=(const Scheme&) = delete;

        const ArtCore::ArtKey<std::string> propPath{"propPath", this};
        const ArtCore::ArtKey<std::string> boxPath{"boxPath", this};
        const ArtCore::ArtKey<std::string> propContent{"propContent", this};
        const ArtCore::ArtKey<std::string> showType{"showType", this};
    };
};

LOGIC_FIELDS(RewardData, {"propPath", &RewardData::PropPath}, {"boxPath", &RewardData::BoxPath},
             {"propContent", &RewardData::PropContent}, {"showType", &RewardData::ShowType});

}  // namespace ArtTile::ArtRewardView::Def
