/*
 * Closing by class removes the uppermost open popup of exactly that class, wherever it is in the
 * stack, and does nothing when there is none.
 */
#include <gtest/gtest.h>

#include <vector>

#include "home/popup_stack/popup/popup_manager.h"
#include "home/popup_stack/tests/popup_fixture.h"

namespace popuptest {
namespace {

TEST_F(PopupTest, PopOfAClassClosesItsUpperOpenPopupBelowTheTopAndNeverASubclass) {
    PopA* lower = popups().Push<PopA>();
    PopA* upper = popups().Push<PopA>();
    PopB* top = popups().Push<PopB>();
    Settle();
    ASSERT_NE(lower, upper);

    popups().Pop<PopC>();
    Settle();
    EXPECT_EQ(popups().Stack(), (std::vector<IPopup*>{lower, upper, top})) << "no popup of that class";

    popups().Pop<PopA>();
    Settle();
    EXPECT_EQ(popups().Stack(), (std::vector<IPopup*>{lower, top})) << "the upper one, under the top";

    PopSub* sub = popups().Push<PopSub>();
    Settle();
    // The stack is lower, top, sub. PopSub is nearest the top and derives from PopA, yet the
    // search passes over it and closes lower.
    popups().Pop<PopA>();
    Settle();
    EXPECT_EQ(popups().Stack(), (std::vector<IPopup*>{top, sub})) << "a subclass is not its base";
}

}  // namespace
}  // namespace popuptest
