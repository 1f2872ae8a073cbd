/*
 * Checks the packing of a group, form and control number into one text id, and the lookup that
 * tells from such an id whether its form stays untranslated.
 */
#include "share/TextIds.h"

#include <gtest/gtest.h>

TEST(TextIds, MakeTextIdPacksGroupFormAndControl)
{
    struct Case {
        int group, form, control, id;
    };
    // An id is group * 10000000 + form * 10000 + control, so 0/603/2101 gives 6032101.
    const Case cases[] = {
        {0, 603, 2101, 6032101},
        {0, 3, 3052, 33052},
        {0, 621, 0, 6210000},
        {1, 0, 0, 10000000},
        {99, 999, 9999, 999999999},
        {0, 0, 0, 0},
        // Parts outside their fields would collide with other ids.
        {100, 0, 0, -1},
        {0, 1000, 0, -1},
        {0, 0, 10000, -1},
        {-1, 0, 0, -1},
        {0, -1, 0, -1},
        {0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << "/" << c.form << "/" << c.control);
        EXPECT_EQ(MakeTextId(c.group, c.form, c.control), c.id);
    }
}

TEST(TextIds, UntranslatedFormsAreTheAniVoteAndLtrForms)
{
    for (const int form : {171, 172, 175, 371, 638, 639, 640}) {
        SCOPED_TRACE(form);
        EXPECT_TRUE(IsUntranslatedForm(MakeTextId(0, form, 0)));
        EXPECT_TRUE(IsUntranslatedForm(MakeTextId(3, form, 1234)));
    }
    for (const int form : {0, 170, 176, 370, 372, 637, 641, 603}) {
        SCOPED_TRACE(form);
        // The control number 171 is also a listed form number, so a lookup that read the wrong
        // digits would answer true here.
        EXPECT_FALSE(IsUntranslatedForm(MakeTextId(2, form, 171)));
    }
}
