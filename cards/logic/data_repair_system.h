#pragma once
// Reconciles the record with the tables when the module opens: a complete book whose table
// gained cards gets them, and a book whose every card is owned becomes complete. It reads the
// record without making records, so a new player's empty record stays unsaved.
#include <cstdint>
#include <utility>
#include <vector>

#include "cards/logic/data_abstract_system.h"

namespace ZurCard::DataSystem {

class DataRepairSystem final : public DataAbstractSystem {
public:
    using CardRows = IConfig::Rows<Corvane::Config::ConfigCardRawMeta>;

    // The base Init, then the repair, at once.
    void Init(IDataSystemEntry& entry) override;

    void Prepare();
    void DoRepairStep1();
    void DoRepairStep2();

private:
    // Book id and its card rows in table order; books in the order of their first card row.
    std::vector<std::pair<std::int32_t, CardRows>> _rawBookInfo;
};

}  // namespace ZurCard::DataSystem
