/*
 * Pins down the plain value types and the fixed-capacity object list. Boxes go through a table of
 * pairs, each tried in both argument orders. The list tests use made-up pointers and check order,
 * capacity, copying and bad indices. The last test needs real objects, which the world manager
 * deletes when it shuts down.
 */
#include <gtest/gtest.h>

#include "Printers.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "Box.h"
#include "Object.h"
#include "ObjectList.h"
#include "Vector.h"
#include "WorldManager.h"

using tw::Box;
using tw::Vector;

// These sums and products are exact in binary floating point, so whole vectors can be compared
// without a tolerance.
TEST(VectorTest, LengthSumAndScale) {
    EXPECT_FLOAT_EQ(Vector(3, 4).length(), 5.0f);
    EXPECT_EQ(Vector(1, 2) + Vector(0.5f, -4), Vector(1.5f, -2));
    EXPECT_EQ(Vector(1, -2) * 3, Vector(3, -6));
    EXPECT_NE(Vector(1, 2), Vector(1, 2.5f));
    EXPECT_EQ(Vector(), Vector(0, 0));
}

struct BoxCase {
    const char* name;
    Box a;
    Box b;
    bool meet;

    friend std::ostream& operator<<(std::ostream& os, const BoxCase& c) { return os << c.name; }
};

class BoxIntersectionTest : public testing::TestWithParam<BoxCase> {};

TEST_P(BoxIntersectionTest, ClosedIntervalsAndSymmetry) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(tw::intersects(c.a, c.b), c.meet);
    EXPECT_EQ(tw::intersects(c.b, c.a), c.meet);
}

// NaN compares false with everything, so a box with such a corner is expected to meet nothing,
// whichever argument it is.
const float not_a_number = std::numeric_limits<float>::quiet_NaN();

// The vector is a corner and the two numbers are the extents. In edge_touch the x ranges 0 to 1
// and 1 to 2 share x = 1, which counts as meeting. In overlap_x_only x overlaps from 1 to 2, but y
// runs 0 to 1 against 3 to 4, and both axes must overlap.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxIntersectionTest,
    testing::Values(BoxCase{"edge_touch", Box(Vector(0, 0), 1, 1), Box(Vector(1, 0), 1, 1), true},
                    BoxCase{"gap", Box(Vector(0, 0), 1, 1), Box(Vector(1.01f, 0), 1, 1), false},
                    BoxCase{"corner_touch", Box(Vector(0, 0), 1, 1), Box(Vector(1, 1), 1, 1), true},
                    BoxCase{"contained", Box(Vector(0, 0), 10, 10), Box(Vector(4, 4), 1, 1), true},
                    BoxCase{"overlap_x_only", Box(Vector(0, 0), 2, 1), Box(Vector(1, 3), 2, 1), false},
                    BoxCase{"zero_size_inside", Box(Vector(2, 2), 0, 0), Box(Vector(0, 0), 5, 5), true},
                    BoxCase{"zero_size_points_apart", Box(Vector(0, 0), 0, 0), Box(Vector(0, 1), 0, 0), false},
                    BoxCase{"nan_corner", Box(Vector(not_a_number, 0), 1, 1), Box(Vector(0, 0), 1, 1), false}),
    [](const testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

// Plain addresses stand in for objects: the list never dereferences what it holds.
tw::Object* fake(int n) { return reinterpret_cast<tw::Object*>(static_cast<uintptr_t>(0x1000 + 16 * n)); }

TEST(ObjectListTest, RemoveKeepsOrderAndOnlyTakesTheFirstCopy) {
    tw::ObjectList list;
    list.insert(fake(1));
    list.insert(fake(2));
    list.insert(fake(3));
    list.insert(fake(2));
    // From 1, 2, 3, 2 this leaves 1, 3, 2: later entries close the gap.
    list.remove(fake(2));
    ASSERT_EQ(list.getCount(), 3);
    EXPECT_EQ(list.at(0), fake(1));
    EXPECT_EQ(list.at(1), fake(3));
    EXPECT_EQ(list.at(2), fake(2));
    // Removing a pointer that is not in the list changes nothing.
    list.remove(fake(9));
    EXPECT_EQ(list.getCount(), 3);
    EXPECT_TRUE(list.contains(fake(2)));
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(list.contains(fake(1)));
}

TEST(ObjectListTest, FullListIgnoresInsert) {
    tw::ObjectList list;
    // The five inserts past the capacity are dropped without disturbing the last slot.
    for (int i = 0; i < tw::OBJECT_LIST_CAPACITY + 5; i++) {
        list.insert(fake(i));
    }
    EXPECT_EQ(list.getCount(), tw::OBJECT_LIST_CAPACITY);
    EXPECT_EQ(list.at(tw::OBJECT_LIST_CAPACITY - 1), fake(tw::OBJECT_LIST_CAPACITY - 1));
    EXPECT_FALSE(list.contains(fake(tw::OBJECT_LIST_CAPACITY)));
}

TEST(ObjectListTest, CopyIsIndependent) {
    tw::ObjectList list;
    list.insert(fake(1));
    tw::ObjectList copy = list;
    list.insert(fake(2));
    list.remove(fake(1));
    ASSERT_EQ(copy.getCount(), 1);
    EXPECT_EQ(copy.at(0), fake(1));
    // The source now holds fake(2) alone, so assignment must replace the old contents, not add to
    // them.
    copy = list;
    EXPECT_EQ(copy.at(0), fake(2));
}

TEST(ObjectListTest, IndexOutsideTheListThrowsInvalidIndex) {
    tw::ObjectList list;
    list.insert(fake(1));
    // With one entry, 1 is the first index past the end.
    for (int index : {-1, 1, 1000}) {
        try {
            list.at(index);
            FAIL() << "no exception for index " << index;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Invalid index!");
        }
    }
}

struct VelocityCase {
    Vector velocity;
    float speed;
    Vector direction;
};

TEST(ObjectTest, VelocitySplitsIntoSpeedAndDirection) {
    const VelocityCase cases[] = {
        {Vector(3, 4), 5, Vector(0.6f, 0.8f)},
        {Vector(0, 0), 0, Vector(0, 0)},
        {Vector(0, -0.25f), 0.25f, Vector(0, -1)},
    };
    for (const VelocityCase& c : cases) {
        tw::Object* object = new tw::Object;
        object->setVelocity(c.velocity);
        EXPECT_FLOAT_EQ(object->getSpeed(), c.speed);
        EXPECT_FLOAT_EQ(object->getDirection().x, c.direction.x);
        EXPECT_FLOAT_EQ(object->getDirection().y, c.direction.y);
        // The tolerance allows for rounding when the velocity is split and joined again: 0.6f and
        // 0.8f are not exact.
        EXPECT_NEAR(object->getVelocity().x, c.velocity.x, 1e-6);
        EXPECT_NEAR(object->getVelocity().y, c.velocity.y, 1e-6);
    }
    tw::WorldManager::getInstance().shutDown();
}
