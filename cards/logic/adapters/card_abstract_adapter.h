#pragma once
// The base of the card view-data adapters: they read the tables and the record through the data
// entry and build new view records on every call; nothing is cached.
#include <string>

#include "cards/i_data_system_entry.h"

namespace ZurCard::LogicSystem::Adapters {

class CardAbstractAdapter {
public:
    static constexpr const char* CardBookPathPrefix =
        "Packages/art.card.collection/Assets/ArtRes/Image/CardBook/";
    static constexpr const char* CardItemPathPrefix =
        "Packages/art.card.collection/Assets/ArtRes/Image/CardItem/";
    static constexpr const char* CardPackPathPrefix =
        "Packages/art.card.collection/Assets/Prefab/Image/CardPack/";
    static constexpr const char* FullCardPackPathPrefix =
        "Packages/art.card.collection/Assets/Prefab/Image/card/";

    explicit CardAbstractAdapter(IDataSystemEntry& logicScript) : LogicScript(logicScript) {}
    virtual ~CardAbstractAdapter() = default;

    // A prefix joined with a file name (the prefixes end with "/").
    static std::string Join(const std::string& prefix, const std::string& name) { return prefix + name; }
    static std::string CardItemSpritePath(const std::string& icon) { return Join(CardItemPathPrefix, icon); }
    static std::string CardBookSpritePath(const std::string& icon) { return Join(CardBookPathPrefix, icon); }

protected:
    IDataSystemEntry& LogicScript;
};

}  // namespace ZurCard::LogicSystem::Adapters
