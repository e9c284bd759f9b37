/*
 * Checks that two default-constructed boxes count as intersecting.
 */
#include <gtest/gtest.h>

#include "Box.h"

TEST(BoxTest, Placeholder) { EXPECT_TRUE(tw::intersects(tw::Box(), tw::Box())); }
