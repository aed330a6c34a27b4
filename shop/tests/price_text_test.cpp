/*
 * Checks ToPriceStr against a table of currency code, price and multiplier: the price is
 * multiplied first, then the product is rounded to two decimals and written behind the sign or
 * code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop/purchase/store_iap_manager.h"

namespace {

using Corvane::Shop::IAPProductPrice;
using engine::Decimal;

// Prices are exact decimals written with the invariant culture: a blank after the symbol or code,
// grouped thousands, two decimals.
TEST(PriceTextTest, DollarsTakeTheSignOtherCurrenciesTheirCode) {
    struct Case {
        const char* code;
        const char* price;
        const char* multi;
        const char* text;
    };
    // The midpoint rounds up: 19.99 x 1.5 = 29.985 gives 29.99. The code is compared by case, so
    // "usd" is written as a code and not as "$".
    for (const Case& c : std::vector<Case>{{"USD", "4.99", "2", "$ 9.98"},
                                           {"USD", "4.99", "1", "$ 4.99"},
                                           {"EUR", "4.99", "1", "EUR 4.99"},
                                           {"EUR", "1234.5", "1", "EUR 1,234.50"},
                                           {"JPY", "19.99", "1.5", "JPY 29.99"},
                                           {"usd", "1", "1", "usd 1.00"}}) {
        SCOPED_TRACE(std::string(c.code) + " " + c.price + " x " + c.multi);
        const IAPProductPrice price{*Decimal::Parse(c.price), 0, c.code};
        EXPECT_EQ(Corvane::Shop::ToPriceStr(price, *Decimal::Parse(c.multi)), c.text);
    }
}

}  // namespace
