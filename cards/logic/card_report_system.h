#pragma once
// The card collection's analytics events, each sent to the log collector only (ES), with its
// parameters in the order the reports add them. Reports change nothing but the records their
// lookups make. Main thread only.
#include <cstdint>

#include "cards/card_records.h"
#include "cards/logic/data_abstract_system.h"

namespace ZurCard::DataSystem {

class CardReportSystem final : public DataAbstractSystem {
public:
    static constexpr const char* CardPackOpen = "card_pack_open";
    static constexpr const char* CardTabShow = "card_tab_show";
    static constexpr const char* CardBookComplete = "card_book_complete";
    static constexpr const char* CardBookRewardClaim = "card_book_reward_claim";
    static constexpr const char* CardBookClick = "card_book_click";

    void ReportCardPackOpen(const Meta::OtherMeta::CardPackReward& reward);
    void ReportCardBookComplete(std::int32_t cardBookId);
    void ReportCardBookRewardClaim(std::int32_t cardBookId);
    void ReportCardTabShow();
    void ReportCardBookClick(std::int32_t cardBookId);
    void ReportCardBookShopClick();
    void ReportCardClick(std::int32_t cardId);
    void ReportMoreCardsShopClick();
};

}  // namespace ZurCard::DataSystem
