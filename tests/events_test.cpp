/*
 * Pins the type string that each listed event class reports and the integer values of chosen input
 * codes. The type test walks a table of factories and asks every event for its type through a base
 * pointer, while the code test casts enumerators to int. Expected values are literals rather than
 * the engine's constants, so a changed constant fails here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Constants.h"
#include "EventCollision.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventOut.h"
#include "EventStack.h"
#include "EventStart.h"
#include "EventStep.h"
#include "EventView.h"

namespace {

struct TypeCase {
    const char* name;
    std::function<std::unique_ptr<tw::Event>()> make;
    const char* type;
};

TEST(EventTest, EachClassCarriesItsType) {
    const TypeCase cases[] = {
        {"base", [] { return std::make_unique<tw::Event>(); }, "tw::undefined"},
        {"step", [] { return std::make_unique<tw::EventStep>(3); }, "tw::step"},
        {"collision", [] { return std::make_unique<tw::EventCollision>(nullptr, nullptr, tw::Vector()); }, "tw::collision"},
        {"out", [] { return std::make_unique<tw::EventOut>(); }, "tw::out"},
        {"keyboard", [] { return std::make_unique<tw::EventKeyboard>(); }, "tw::keyboard"},
        {"mouse", [] { return std::make_unique<tw::EventMouse>(); }, "tw::mouse"},
        {"view", [] { return std::make_unique<tw::EventView>("Points:", 1, true); }, "tw::view"},
        {"stack", [] { return std::make_unique<EventStack>(nullptr); }, "stack"},
        {"start", [] { return std::make_unique<EventStart>(); }, "start"},
    };
    for (const TypeCase& c : cases) {
        // The temporary event lives until this statement ends, and a mismatch still lets later
        // rows run.
        EXPECT_EQ(c.make()->getType(), c.type) << c.name;
    }
}

TEST(EventTest, InputCodesHaveTheirFixedValues) {
    EXPECT_EQ(static_cast<int>(tw::Key::NO_KEY), -1);
    EXPECT_EQ(static_cast<int>(tw::Key::SPACE), 0);
    EXPECT_EQ(static_cast<int>(tw::Key::SLASH), 14);
    EXPECT_EQ(static_cast<int>(tw::Key::RIGHT_SHIFT), 18);
    EXPECT_EQ(static_cast<int>(tw::Key::F1), 19);
    EXPECT_EQ(static_cast<int>(tw::Key::F12), 30);
    // Letters run without a gap: C is 31 + 2 = 33 and Z is 31 + 25 = 56, so a key inserted among
    // them moves Z.
    EXPECT_EQ(static_cast<int>(tw::Key::A), 31);
    EXPECT_EQ(static_cast<int>(tw::Key::C), 33);
    EXPECT_EQ(static_cast<int>(tw::Key::Z), 56);
    EXPECT_EQ(static_cast<int>(tw::Key::DIGIT1), 57);
    EXPECT_EQ(static_cast<int>(tw::Key::DIGIT9), 65);
    // Zero follows nine, so 57 + d - 1 holds for digits 1 to 9 only; for 0 it would give 56, which
    // is Z.
    EXPECT_EQ(static_cast<int>(tw::Key::DIGIT0), 66);
    EXPECT_EQ(static_cast<int>(tw::KeyAction::RELEASED), 1);
    EXPECT_EQ(static_cast<int>(tw::MouseButton::NO_BUTTON), -1);
    EXPECT_EQ(static_cast<int>(tw::MouseButton::MIDDLE), 2);
    EXPECT_EQ(static_cast<int>(tw::MouseAction::MOVED), 1);
}

}  // namespace
