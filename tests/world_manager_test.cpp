/*
 * Drives the tw::WorldManager singleton through collisions, moves out of bounds, deletion, event
 * delivery, drawing and shutdown, with Probe objects as witnesses. A probe joins the world when it
 * is constructed, writes the events and draws it gets to a shared trace in the order they come,
 * and runs a test's lambdas on events and on destruction. The tests place probes, call the world,
 * then compare trace, positions and counts. Deletion takes two steps: a mark first, then the
 * delete at the next update or at the shutdown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Constants.h"
#include "EventCollision.h"
#include "EventStep.h"
#include "Object.h"
#include "ObjectList.h"
#include "Printers.h"
#include "Probe.h"
#include "Sprite.h"
#include "ViewObject.h"
#include "WorldManager.h"

using tw::Solidness;
using tw::Vector;
using tw_test::Probe;

namespace {

// The world is shared by the whole program, so each test sets its bounds anew and empties it
// afterwards. Probes hold a pointer to the trace, and TearDown runs before the fixture's members
// go, so they are deleted while the trace still exists.
class WorldTest : public testing::Test {
protected:
    void SetUp() override {
        // The boundary decides on out events and the view on drawing; they start out equal, and
        // ViewTestCase moves only the view.
        world.setBoundary(tw::Box(Vector(0, 0), 80, 24));
        world.setView(tw::Box(Vector(0, 0), 80, 24));
    }
    void TearDown() override { world.shutDown(); }

    // The world deletes a probe it had room for, so the tests do not. Position and solidness are
    // set after the constructor has already put it in the world.
    Probe* probe(const std::string& name, Vector position,
                 Solidness solidness = Solidness::BLOCKING) {
        Probe* p = new Probe(name, &trace);
        p->setPosition(position);
        p->setSolidness(solidness);
        return p;
    }

    tw::WorldManager& world = tw::WorldManager::getInstance();
    std::vector<std::string> trace;
};

struct PairCase {
    const char* name;
    Solidness mover;
    Solidness other;
    bool events;
    bool moves;

    friend std::ostream& operator<<(std::ostream& os, const PairCase& c) { return os << c.name; }
};

class CollisionPairTest : public WorldTest, public testing::WithParamInterface<PairCase> {};

TEST_P(CollisionPairTest, EventsAndMoveForEachPairing) {
    const PairCase& c = GetParam();
    Probe* mover = probe("mover", Vector(10, 10), c.mover);
    Probe* other = probe("other", Vector(11, 10), c.other);
    // Handlers run before the move is made: the mover still stands at 10 while the event already
    // gives the target, 10.5. Asking for the old position keeps the second update of a mover that
    // got through out of these checks.
    auto check = [&](const tw::Event* event) {
        if (event->getType() == tw::EVENT_TYPE_COLLISION &&
            mover->getPosition() == Vector(10, 10)) {
            const auto* collision = static_cast<const tw::EventCollision*>(event);
            EXPECT_EQ(collision->getObject1(), mover);
            EXPECT_EQ(collision->getObject2(), other);
            EXPECT_EQ(collision->getPosition(), Vector(10.5f, 10));
        }
    };
    mover->on_event = check;
    other->on_event = check;
    mover->setVelocity(Vector(0.5f, 0));

    world.update();

    // One contact tells both objects, the mover first.
    const std::vector<std::string> expected_events =
        c.events ? std::vector<std::string>{"mover:tw::collision", "other:tw::collision"}
                 : std::vector<std::string>{};
    EXPECT_EQ(trace, expected_events);
    EXPECT_EQ(mover->getPosition(), c.moves ? Vector(10.5f, 10) : Vector(10, 10));
    EXPECT_EQ(mover->getVelocity(), Vector(0.5f, 0)) << "a blocked mover keeps its velocity";

    trace.clear();
    world.update();
    // A blocked mover tries the same step again; one that got through goes on from 10.5 to 11 and
    // still overlaps the other.
    EXPECT_EQ(trace, expected_events) << "the same happens again next frame";
}

// A ghost on either side means no events and no stop. Otherwise both are told, and only two
// blocking objects refuse the move.
INSTANTIATE_TEST_SUITE_P(
    Pairings, CollisionPairTest,
    testing::Values(
        PairCase{"blocking_into_blocking", Solidness::BLOCKING, Solidness::BLOCKING, true, false},
        PairCase{"blocking_into_passable", Solidness::BLOCKING, Solidness::PASSABLE, true, true},
        PairCase{"blocking_into_ghost", Solidness::BLOCKING, Solidness::GHOST, false, true},
        PairCase{"passable_into_blocking", Solidness::PASSABLE, Solidness::BLOCKING, true, true},
        PairCase{"passable_into_passable", Solidness::PASSABLE, Solidness::PASSABLE, true, true},
        PairCase{"passable_into_ghost", Solidness::PASSABLE, Solidness::GHOST, false, true},
        PairCase{"ghost_into_blocking", Solidness::GHOST, Solidness::BLOCKING, false, true},
        PairCase{"ghost_into_passable", Solidness::GHOST, Solidness::PASSABLE, false, true},
        PairCase{"ghost_into_ghost", Solidness::GHOST, Solidness::GHOST, false, true}),
    [](const testing::TestParamInfo<PairCase>& info) { return info.param.name; });

TEST_F(WorldTest, EveryColliderIsToldEvenAfterOneHasBlocked) {
    Probe* mover = probe("mover", Vector(10, 10));
    probe("a", Vector(11, 10), Solidness::PASSABLE);
    probe("b", Vector(11, 10.5f), Solidness::BLOCKING);
    probe("c", Vector(11, 9.5f), Solidness::PASSABLE);
    probe("far", Vector(30, 10), Solidness::BLOCKING);
    // The target touches a, b and c. It is b that refuses the move and makes the result -1, yet c
    // must still be told; the contacts come in order of creation, and the mover hears of each.
    EXPECT_EQ(world.tryMove(mover, Vector(10.5f, 10)), -1);
    EXPECT_EQ(trace, (std::vector<std::string>{"mover:tw::collision", "a:tw::collision",
                                               "mover:tw::collision", "b:tw::collision",
                                               "mover:tw::collision", "c:tw::collision"}));
    EXPECT_EQ(mover->getPosition(), Vector(10, 10));
}

TEST_F(WorldTest, SolidnessIsReadAfterTheHandlersRan) {
    Probe* mover = probe("mover", Vector(10, 10));
    Probe* wall = probe("wall", Vector(11, 10));
    // The wall turns passable in its own collision handler. If solidness were read before the
    // handlers ran, the move would be refused with -1.
    wall->on_event = [&](const tw::Event*) { wall->setSolidness(Solidness::PASSABLE); };
    EXPECT_EQ(world.tryMove(mover, Vector(10.5f, 10)), 0);
}

TEST_F(WorldTest, RestingOverlapsAndMotionlessObjectsSendNothing) {
    // Both are blocking and share one spot, but contact is looked for only when an object moves.
    probe("a", Vector(10, 10));
    probe("b", Vector(10, 10));
    world.update();
    EXPECT_TRUE(trace.empty());
}

TEST_F(WorldTest, OutEventComesOnceAtTheMoveThatLeavesNoContact) {
    Probe* object = probe("object", Vector(78, 10), Solidness::GHOST);
    object->setVelocity(Vector(1, 0));
    std::vector<float> out_at;
    object->on_event = [&](const tw::Event* event) {
        if (event->getType() == tw::EVENT_TYPE_OUT) {
            out_at.push_back(object->getPosition().x);
        }
    };
    // The object goes through 79, 80 and 81 and on to 84. At 80 its box covers 79.5 to 80.5 and
    // still meets the boundary; at 81 it begins at 80.5, beyond it. The three moves after that
    // must add nothing.
    for (int i = 0; i < 6; i++) {
        world.update();
    }
    // The box of half-width 0.5 still touches the edge at x = 80.5.
    EXPECT_EQ(out_at, std::vector<float>{81});

    object->setVelocity(Vector(-1, 0));
    // Four steps back reach 80, where the box meets the boundary again, so the next step outwards
    // is a new departure.
    for (int i = 0; i < 4; i++) {
        world.update();
    }
    object->setVelocity(Vector(1, 0));
    for (int i = 0; i < 4; i++) {
        world.update();
    }
    EXPECT_EQ(out_at.size(), 2u) << "coming back in and leaving again sends another";
}

// An out event marks the passage from inside to outside, and an object that starts outside makes
// no such passage by moving further away.
TEST_F(WorldTest, ObjectCreatedOutsideNeverGetsAnOutEvent) {
    Probe* object = probe("object", Vector(-10, -10), Solidness::GHOST);
    object->setVelocity(Vector(-1, 0));
    world.update();
    world.update();
    EXPECT_TRUE(trace.empty());
}

TEST_F(WorldTest, RefusedMoveSendsNoOutEvent) {
    Probe* mover = probe("mover", Vector(80, 10));
    Probe* wall = probe("wall", Vector(81, 10));
    // At 81.2 the box would begin at 80.7, outside the boundary, but the wall refuses the move, so
    // the mover stays at 80 and hears only of the collision.
    EXPECT_EQ(world.tryMove(mover, Vector(81.2f, 10)), -1);
    EXPECT_EQ(mover->received, std::vector<std::string>{tw::EVENT_TYPE_COLLISION});
    EXPECT_EQ(wall->received, std::vector<std::string>{tw::EVENT_TYPE_COLLISION});
}

TEST_F(WorldTest, MarkedTwiceIsDeletedOnce) {
    int destroyed = 0;
    Probe* doomed = probe("doomed", Vector(1, 1));
    doomed->on_destroy = [&] { destroyed++; };
    world.markForDeletion(doomed);
    world.markForDeletion(doomed);
    world.update();
    // A second update would bring out a mark that had outlived its object.
    world.update();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(world.getObjects().getCount(), 0);
}

// An object that finds the world full is said to, and stays alive for its maker, who may
// still use it, but the world never moves, draws, tells or collides it; only its maker
// or the shutdown deletes it.
TEST_F(WorldTest, AFullWorldReportsAndKeepsWhatDoesNotFitInert) {
    // One place is left for the mover, which becomes the last object to fit. Fillers and mover are
    // given no trace, so an entry there could come only from the extras.
    for (int i = 0; i < tw::OBJECT_LIST_CAPACITY - 1; i++) {
        new Probe("filler");
    }
    auto* mover = new Probe("mover");
    mover->setPosition(Vector(10, 10));
    mover->setVelocity(Vector(1, 0));
    testing::internal::CaptureStdout();
    int destroyed = 0;
    Probe* extras[3];
    for (Probe*& extra : extras) {
        extra = probe("extra", Vector(11, 10));
        extra->setVelocity(Vector(1, 0));
        extra->on_destroy = [&] { destroyed++; };
    }
    // Three objects fail to fit, yet the message comes once.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR in WorldManager.insertObject(): the world is full (1000 objects).\n");
    const tw::EventStep step(0);
    (void)world.onEvent(&step);
    world.update();
    world.update();
    world.draw();
    EXPECT_EQ(destroyed, 0) << "nothing is freed under its maker";
    // Two updates take it from 10 to 12, straight through the blocking extras at 11.
    EXPECT_EQ(mover->getPosition(), Vector(12, 10)) << "it stopped nothing";
    EXPECT_TRUE(trace.empty()) << "no collision, no step, no draw";
    for (Probe* extra : extras) {
        EXPECT_EQ(extra->getPosition(), Vector(11, 10));
        EXPECT_EQ(extra->draws, 0);
        EXPECT_FALSE(world.isMarkedForDeletion(extra));
    }
    EXPECT_EQ(world.getObjects().getCount(), tw::OBJECT_LIST_CAPACITY);

    // The two ways for a maker to be rid of such an object: a plain delete acts at once, a mark at
    // the next update. The third is left for the shutdown.
    delete extras[0];
    world.markForDeletion(extras[1]);
    world.update();
    EXPECT_EQ(destroyed, 2) << "its maker deletes it, or marks it";
    world.shutDown();
    EXPECT_EQ(destroyed, 3) << "the shutdown deletes the rest";
    world.update();
    EXPECT_EQ(destroyed, 3);
}

// With every object of a full world already marked, the list of pending deletions is full
// too: one that finds the world full then still goes at the shutdown.
TEST_F(WorldTest, WhatDoesNotFitGoesAtTheShutDownEvenWhenEveryObjectIsMarked) {
    for (int i = 0; i < tw::OBJECT_LIST_CAPACITY; i++) {
        new Probe("filler");
    }
    // This marks all the objects in the world, which uses up the pending list before the extra is
    // marked.
    world.clear();
    testing::internal::CaptureStdout();
    int destroyed = 0;
    Probe* extra = probe("extra", Vector(1, 1));
    extra->on_destroy = [&] { destroyed++; };
    world.markForDeletion(extra);
    world.shutDown();
    (void)testing::internal::GetCapturedStdout();
    EXPECT_EQ(destroyed, 1);
}

// Objects made by destructors during the shutdown, in the world or finding it full, go too.
TEST_F(WorldTest, ShutDownDeletesWhatDestructorsMakeMeanwhile) {
    int destroyed = 0;
    const auto count = [&] { destroyed++; };
    for (int i = 0; i < tw::OBJECT_LIST_CAPACITY; i++) {
        new Probe("filler");
    }
    // Capturing keeps the expected message about the full world out of the test's own output.
    testing::internal::CaptureStdout();
    Probe* unplaced = probe("unplaced", Vector(1, 1));
    (void)testing::internal::GetCapturedStdout();
    // Each destructor makes the next object, so a shutdown that went through its objects only once
    // would leave some behind.
    unplaced->on_destroy = [&] {
        count();
        probe("child", Vector(2, 2))->on_destroy = [&] {
            count();
            probe("grandchild", Vector(3, 3))->on_destroy = count;
        };
    };
    // The second chain starts from an object that has its place in the world, the first filler.
    static_cast<Probe*>(world.getObjects().at(0))->on_destroy = [&] {
        count();
        probe("made_by_first", Vector(4, 4))->on_destroy = count;
    };
    world.shutDown();
    // The five are unplaced, child, grandchild, the first filler and made_by_first.
    EXPECT_EQ(destroyed, 5);
    EXPECT_EQ(world.getObjects().getCount(), 0);
}

// A restart from a handler: what was there goes at the next update, the new screen stays.
TEST_F(WorldTest, ClearTakesEveryObjectAtTheNextUpdateButNotThoseMadeAfter) {
    Probe* old_screen = probe("old", Vector(1, 1));
    probe("other", Vector(2, 2));
    world.markForDeletion(old_screen);
    Probe* new_screen = nullptr;
    // The old screen is marked already and still gets the event, as marked objects take part until
    // the update. Its handler then marks it again through clear() before making the new one.
    old_screen->on_event = [&](const tw::Event*) {
        world.clear();
        new_screen = probe("new", Vector(3, 3));
    };
    const tw::EventStep step(0);
    (void)world.onEvent(&step);
    EXPECT_EQ(world.getObjects().getCount(), 3) << "nothing goes before the update";
    world.update();
    ASSERT_EQ(world.getObjects().getCount(), 1);
    EXPECT_EQ(world.getObjects().at(0), new_screen);
}

TEST_F(WorldTest, ObjectsMarkedByADestructorGoInTheSameUpdate) {
    Probe* first = probe("first", Vector(1, 1));
    Probe* second = probe("second", Vector(2, 2));
    Probe* third = probe("third", Vector(3, 3));
    Probe* survivor = probe("survivor", Vector(4, 4));
    // While first is being deleted it marks itself once more, and that must not delete it a second
    // time.
    first->on_destroy = [&] {
        world.markForDeletion(second);
        world.markForDeletion(first);
    };
    // The chain from first to second to third has to run down in the single update below, although
    // the later marks are made while deletions are under way.
    second->on_destroy = [&] { world.markForDeletion(third); };
    world.markForDeletion(first);
    world.update();
    ASSERT_EQ(world.getObjects().getCount(), 1);
    EXPECT_EQ(world.getObjects().at(0), survivor);
}

TEST_F(WorldTest, ObjectCreatedDuringTheMotionPassMovesInIt) {
    Probe* spawned = nullptr;
    // The faller goes from 2 to 3 to 4. At 4 its box ends at 4.5, where the wall's begins, and
    // touching counts as contact. The wall is passable, so the fall is not stopped.
    Probe* wall = probe("wall", Vector(40, 5), Solidness::PASSABLE);
    Probe* faller = probe("faller", Vector(40, 2), Solidness::PASSABLE);
    faller->setVelocity(Vector(0, 1));
    faller->on_event = [&](const tw::Event* event) {
        if (event->getType() == tw::EVENT_TYPE_COLLISION && spawned == nullptr) {
            // It starts at y 5 with a speed of 2, so finding it at 7 after the same update shows
            // that the pass went on to include it.
            spawned = probe("spawned", Vector(60, 5), Solidness::GHOST);
            spawned->setVelocity(Vector(0, 2));
        }
    };
    world.update();  // faller reaches 3: no contact yet
    world.update();  // faller touches the wall and spawns
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->getPosition(), Vector(60, 7));
    EXPECT_EQ(wall->received, std::vector<std::string>{tw::EVENT_TYPE_COLLISION});
}

TEST_F(WorldTest, OnEventSkipsObjectsCreatedDuringDelivery) {
    EXPECT_EQ(world.onEvent(nullptr), 0) << "an empty world calls nothing";
    Probe* parent = probe("parent", Vector(1, 1));
    Probe* child = nullptr;
    // The check for null keeps the parent from making another child at the second delivery.
    parent->on_event = [&](const tw::Event*) {
        if (child == nullptr) {
            child = probe("child", Vector(2, 2));
        }
    };
    tw::Event event;
    // The result is the number of objects called. The child joins while the first delivery is
    // under way, so that one gives 1 and the next gives 2.
    EXPECT_EQ(world.onEvent(&event), 1);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->received.empty());
    EXPECT_EQ(world.onEvent(&event), 2);
    EXPECT_EQ(child->received.size(), 1u);
}

TEST_F(WorldTest, DrawsByAltitudeThenCreationOrder) {
    // The two at altitude 2 can be told apart only by which was made first, and the one at 5 must
    // not be drawn at all.
    const std::pair<const char*, int> objects[] = {
        {"top", 4}, {"low", 0}, {"mid_a", 2}, {"mid_b", 2}, {"sky", 5}};
    for (const auto& [name, altitude] : objects) {
        probe(name, Vector(10, 10))->setAltitude(altitude);
    }
    world.draw();
    EXPECT_EQ(trace,
              (std::vector<std::string>{"low:draw", "mid_a:draw", "mid_b:draw", "top:draw"}));
}

struct ViewCase {
    const char* name;
    Vector position;
    bool drawn;

    friend std::ostream& operator<<(std::ostream& os, const ViewCase& c) { return os << c.name; }
};

class ViewTestCase : public WorldTest, public testing::WithParamInterface<ViewCase> {};

TEST_P(ViewTestCase, OnlyObjectsMeetingTheViewAreDrawn) {
    const ViewCase& c = GetParam();
    // The view now covers rows 10 to 34. With a half-height of 0.5, an object at y 9.5 reaches
    // down to 10 and is drawn, while one at 9.4 ends at 9.9 and is not.
    world.setView(tw::Box(Vector(0, 10), 80, 24));
    // Two frames are needed for the index to show anything: a single draw takes it from 0 to 1.
    tw::Sprite sprite(2);
    sprite.setWidth(1);
    sprite.setHeight(1);
    ASSERT_EQ(sprite.addFrame(tw::Frame(1, 1, "a")), 0);
    ASSERT_EQ(sprite.addFrame(tw::Frame(1, 1, "b")), 0);
    Probe* object = probe("object", c.position);
    tw::Animation animation;
    animation.setSprite(&sprite);
    object->setAnimation(animation);
    world.draw();
    EXPECT_EQ(object->draws, c.drawn ? 1 : 0);
    EXPECT_EQ(object->getAnimation().getIndex(), c.drawn ? 1 : 0) << "only a drawn object advances";
    // The probe's animation points at the local sprite, so the probe has to be deleted before the
    // sprite goes out of scope.
    world.shutDown();
}

INSTANTIATE_TEST_SUITE_P(
    Views, ViewTestCase,
    testing::Values(ViewCase{"inside", Vector(40, 20), true},
                    ViewCase{"touching_top_edge", Vector(40, 9.5f), true},
                    ViewCase{"touching_right_edge", Vector(80.5f, 20), true},
                    ViewCase{"above", Vector(40, 9.4f), false},
                    ViewCase{"world_origin_outside_view", Vector(0, 0), false}),
    [](const testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

// Keeps a count of its own draws, so a test can tell drawn from skipped without a trace.
class CountingView : public tw::ViewObject {
public:
    int draw() override { return ++draws; }
    int draws = 0;
};

TEST_F(WorldTest, ViewObjectsAreDrawnWhereverTheyAre) {
    CountingView* hud = new CountingView;
    hud->setPosition(Vector(-100, -100));
    Probe* plain = probe("plain", Vector(-100, -100));
    // The plain probe shares the place and is put at the highest level, so its being skipped
    // cannot be laid to its altitude.
    plain->setAltitude(tw::MAX_ALTITUDE_LEVEL);
    world.draw();
    EXPECT_EQ(hud->draws, 1);
    EXPECT_EQ(plain->draws, 0);
}

TEST_F(WorldTest, ShutDownEmptiesTheWorldAndForgetsPendingMarks) {
    int destroyed = 0;
    Probe* marked = probe("marked", Vector(1, 1));
    marked->on_destroy = [&] { destroyed++; };
    probe("other", Vector(2, 2));
    world.markForDeletion(marked);
    // The mark must go together with the object: if the next update still found it, it would work
    // on a pointer to something already deleted.
    world.shutDown();
    EXPECT_EQ(world.getObjects().getCount(), 0);
    world.update();
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
