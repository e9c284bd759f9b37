#include "Session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"
#include "Constants.h"
#include "DisplayManager.h"
#include "GameManager.h"
#include "Probe.h"
#include "TestSupport.h"

namespace {

class SessionTest : public testing::TestWithParam<const char*> {};

// A run whose start fails after the demo was read or the recording opened leaves the
// input manager with no pointer into the session that is gone: the next run of the
// engine plays no ghost of that demo and writes to no closed recording (in the
// sanitizer build, it touches no memory of the old session at all).
TEST_P(SessionTest, AFailedStartLeavesTheInputManagerNothingOfIt) {
    tw_test::ScratchDir scratch;
    const std::string demo = scratch.write(
        "one.demo", "tallowick-demo 1\n1 key pressed space\n2 key released space\n5 end\n");
    {
        std::vector<std::string> words = {"tallowick", GetParam(), demo, "--directory",
                                          scratch.path() + "/nowhere"};
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        CommandLine options;
        ASSERT_EQ(options.parse(static_cast<int>(argv.size()), argv.data()),
                  CommandLine::Outcome::RUN);
        Session session(options);
        testing::internal::CaptureStdout();
        EXPECT_EQ(session.startUp(), -1);
        testing::internal::GetCapturedStdout();
    }

    tw::GameManager& game = tw::GameManager::getInstance();
    tw::DisplayManager::getInstance().setHeadless(true);
    game.setFrameSleep(false);
    (void)game.startUp();
    int keys = 0;
    auto* probe = new tw_test::Probe;
    probe->on_event = [&](const tw::Event* event) {
        if (event->getType() == tw::EVENT_TYPE_KEYBOARD) {
            keys++;
        }
    };
    for (int frame = 0; frame < 10; frame++) {
        game.runFrame();
    }
    EXPECT_EQ(keys, 0);
    EXPECT_FALSE(game.getGameOver());
    game.shutDown();
}

INSTANTIATE_TEST_SUITE_P(Options, SessionTest, testing::Values("--play", "--record"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param + 2);
                         });

}  // namespace
