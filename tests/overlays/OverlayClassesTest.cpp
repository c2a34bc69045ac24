/*
 * A newly built logo box holds no picture and has its CloseButton off.
 */
#include "overlays/PicBox.h"

#include <gtest/gtest.h>

TEST(PicBox, StartsWithoutALogo)
{
    PicBox box;
    EXPECT_EQ(box.DisplayPic, nullptr);
    EXPECT_FALSE(box.CloseButton);
}
