/*
 * Checks how the player's settings are read from text, located on disk and saved back, with one
 * group of tests for each stage. The text cases run Settings::parse alone and compare both the
 * resulting settings and the exact warnings. The path cases set or clear two environment variables
 * and ask for the default path. The file cases share a scratch folder and a running log:
 * Settings::use loads a file into the shared Settings::current object, a test changes that object,
 * and Settings::save writes it out or declines. Warnings from that last stage reach the tests
 * through the log, which is shut down before it is read.
 */
#include "Settings.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Constants.h"
#include "LogManager.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Every setting away from its default.
Settings everyChanged() {
    // The round-trip tests lean on these values differing from the defaults: a setting that format
    // or parse forgot comes back as its default and fails the comparison. A new setting has to be
    // changed here too, or its loss goes unnoticed. The keys must also differ from one another,
    // since two actions on one key send every key back to its default.
    Settings s;
    s.keys = {tw::Key::ENTER, tw::Key::K, tw::Key::TAB, tw::Key::Q,
              tw::Key::F5,    tw::Key::N, tw::Key::S};
    s.music_volume = 40;
    s.effects_volume = 0;
    s.mute = true;
    s.reduced_motion = true;
    s.high_contrast = true;
    return s;
}

struct TextCase {
    const char* name;
    std::string text;
    std::function<void(Settings&)> expect;  // from the defaults
    // Compared as a whole and in order, so an extra, lost or reworded warning fails the case.
    std::vector<std::string> warnings;
    // googletest prints a parameter through this operator; the name stands in for text that may
    // hold line ends or a zero byte.
    friend std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }
};

// A clash of keys counts the defaults too: "drop = p" alone collides with pause, which sits on p.
// It costs only the keys, so "mute = on" beside a clash still holds. In nul_byte the explicit
// lengths, 20 and 66, carry the strings past the zero byte, where a plain C string would end. The
// 20 also stops short of the final line feed, so the last line has to be read without one.
const TextCase TEXTS[] = {
    {"empty", "", [](Settings&) {}, {}},
    {"comments_and_blanks", "# mine\n\n   \t\n  # drop = x\n", [](Settings&) {}, {}},
    {"drop_key", "drop = x\n", [](Settings& s) { s.keys[0] = tw::Key::X; }, {}},
    {"spaces_optional_and_crlf",
     "drop=x\r\nmute =on # quiet\r\n",
     [](Settings& s) {
         // Index 0 is the drop key, the one keyFor(Settings::Action::DROP) returns.
         s.keys[0] = tw::Key::X;
         s.mute = true;
     },
     {}},
    {"volumes",
     "music-volume = 0\neffects-volume = 100\n",
     [](Settings& s) { s.music_volume = 0; },
     {}},
    {"switches",
     "reduced-motion = on\nhigh-contrast = on\nmute = off\n",
     [](Settings& s) {
         s.reduced_motion = true;
         s.high_contrast = true;
     },
     {}},
    {"later_line_wins",
     "music-volume = 10\nmusic-volume = 20\n",
     [](Settings& s) { s.music_volume = 20; },
     {}},
    {"swapped_keys",
     "drop = c\ncredits = space\n",
     [](Settings& s) {
         s.keys[0] = tw::Key::C;
         s.keys[1] = tw::Key::SPACE;
     },
     {}},
    {"damaged_lines_skipped_the_rest_read",
     "music-volume = 101\ndrop\nloudness = 3\nmute = yes\ndrop = banana\neffects-volume = -1\n"
     "effects-volume = 7\nquit = none\n",
     [](Settings& s) { s.effects_volume = 7; },
     {"line 1: music-volume is a whole number from 0 to 100; skipped",
      "line 2: not \"name = value\"; skipped", "line 3: no setting is called \"loudness\"; skipped",
      "line 4: mute is on or off; skipped",
      "line 5: \"banana\" is no key name (space, escape, f11, a, ...); skipped",
      "line 6: effects-volume is a whole number from 0 to 100; skipped",
      "line 8: \"none\" is no key name (space, escape, f11, a, ...); skipped"}},
    {"two_actions_on_one_key_keep_the_defaults",
     "drop = x\npause = x\nmute = on\n",
     [](Settings& s) { s.mute = true; },
     {"drop and pause are both on x; every key stays at its default"}},
    {"a_new_key_on_a_default_one",
     "drop = p\n",
     [](Settings&) {},
     {"drop and pause are both on p; every key stays at its default"}},
    {"nul_byte",
     std::string("drop = x\0y\nmute = on\n", 20),
     [](Settings& s) { s.mute = true; },
     {std::string("line 1: \"x\0y\" is no key name (space, escape, f11, a, ...); skipped", 66)}},
};

class SettingsTextTest : public testing::TestWithParam<TextCase> {};

// The expected settings start as a fresh default object that the case then edits, and whole
// objects are compared, so a line that disturbs some other setting fails as well. On failure
// format() shows what was read as text.
TEST_P(SettingsTextTest, ReadsEachGoodLineAndNamesEachDamagedOne) {
    const TextCase& c = GetParam();
    std::vector<std::string> warnings;
    const Settings read = Settings::parse(c.text, warnings);
    Settings expected;
    c.expect(expected);
    EXPECT_TRUE(read == expected) << read.format();
    EXPECT_EQ(warnings, c.warnings);
}

INSTANTIATE_TEST_SUITE_P(Texts, SettingsTextTest, testing::ValuesIn(TEXTS),
                         [](const testing::TestParamInfo<TextCase>& info) {
                             // googletest takes only letters, digits and underscores in these
                             // names, and they must be unique within the suite.
                             return info.param.name;
                         });

// Ties format to parse: a name or value that one writes and the other does not know shows up as a
// warning or a lost change.
TEST(SettingsText, EverySettingComesBackFromItsText) {
    const Settings changed = everyChanged();
    std::vector<std::string> warnings;
    EXPECT_TRUE(Settings::parse(changed.format(), warnings) == changed);
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(Settings::parse(Settings().format(), warnings) == Settings());
}

struct PathCase {
    const char* name;
    const char* config_home;  // null: unset
    const char* home;
    const char* path;
    friend std::ostream& operator<<(std::ostream& os, const PathCase& c) { return os << c.name; }
};

// An absolute XDG_CONFIG_HOME wins. A relative or empty one counts as unset, so "conf" with HOME
// at /home/p falls back to /home/p/.config/tallowick/settings. HOME must be absolute as well; with
// no usable folder the path is empty.
const PathCase PATHS[] = {
    {"config_home", "/x/conf", "/home/p", "/x/conf/tallowick/settings"},
    {"home", nullptr, "/home/p", "/home/p/.config/tallowick/settings"},
    {"relative_config_home_ignored", "conf", "/home/p", "/home/p/.config/tallowick/settings"},
    {"empty_config_home_ignored", "", "/home/p", "/home/p/.config/tallowick/settings"},
    {"neither", nullptr, nullptr, ""},
    {"relative_home", nullptr, "home", ""},
};

class SettingsPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(SettingsPathTest, FollowsTheBaseDirectoryRules) {
    const PathCase& c = GetParam();
    // Keeps the variables' objects alive to the end of the test body, past the call to
    // defaultPath. Pointers let a case hold none, one or both.
    std::vector<std::unique_ptr<tw_test::ScopedVariable>> set;
    if (c.config_home != nullptr) {
        set.push_back(std::make_unique<tw_test::ScopedVariable>("XDG_CONFIG_HOME", c.config_home));
    } else {
        // The machine that runs the tests may have its own value, which would decide the path in
        // place of the case's.
        unsetenv("XDG_CONFIG_HOME");
    }
    if (c.home != nullptr) {
        set.push_back(std::make_unique<tw_test::ScopedVariable>("HOME", c.home));
    } else {
        unsetenv("HOME");
    }
    EXPECT_EQ(Settings::defaultPath(), c.path);
}

INSTANTIATE_TEST_SUITE_P(Paths, SettingsPathTest, testing::ValuesIn(PATHS),
                         [](const testing::TestParamInfo<PathCase>& info) {
                             return info.param.name;
                         });

// A real file in a scratch folder, with the run's log for the warnings.
class SettingsFileTest : public testing::Test {
protected:
    // The log has to be running before a test calls use or save, because the warnings go there.
    // The scratch member is already constructed by the time SetUp runs.
    void SetUp() override { ASSERT_EQ(tw::LogManager::getInstance().startUp(), 0); }
    // The next case's log opens in its own folder.
    void TearDown() override { tw::LogManager::getInstance().shutDown(); }

    // Shuts the log down first so that its text is complete in the file. Nothing logged afterwards
    // would be seen, so a test calls this last; TearDown then calls shutDown a second time.
    std::string log() {
        tw::LogManager::getInstance().shutDown();
        return tw_test::readFile(tw::LOG_FILE);
    }

    tw_test::ScratchDir scratch;
    // Must stay below scratch, as members are initialised in the order of their declaration. This
    // only names the path: the folders in it appear when a test or Settings::save makes them.
    const std::string file = scratch.path() + "/conf/tallowick/settings";
};

TEST_F(SettingsFileTest, AMissingFileIsTheDefaultsAndSavingMakesItWithItsFolders) {
    // The second argument decides whether save may write the file; the replay test further down
    // passes false.
    Settings::use(file, true);
    EXPECT_TRUE(Settings::current() == Settings());
    Settings::current() = everyChanged();
    Settings::save();
    EXPECT_EQ(tw_test::readFile(file), everyChanged().format());
    // Going back to the defaults first means the comparison below can hold only if use really
    // reads the saved file.
    Settings::current() = Settings();
    Settings::use(file, true);
    EXPECT_TRUE(Settings::current() == everyChanged());
    EXPECT_EQ(log().find("WARNING"), std::string::npos);
}

TEST_F(SettingsFileTest, SavingReplacesTheFileWholeAndLeavesNothingBeside) {
    scratch.write("conf/tallowick/settings", "drop = x\n");
    // The inode number tells the two files apart. A replacement made while the old file still
    // exists cannot have the same number, so a changed number shows that a new file took the name.
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    Settings::use(file, true);
    Settings::current().mute = true;
    Settings::save();
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    // A new file renamed over the old, never the old one rewritten in place.
    EXPECT_NE(after.st_ino, before.st_ino);
    // The mask removes the file-type bits that st_mode carries beside the permissions.
    EXPECT_EQ(after.st_mode & 0777, 0644u);
    std::vector<std::string> warnings;
    const Settings saved = Settings::parse(tw_test::readFile(file), warnings);
    // The drop key came from the old file and mute from the change in memory, so the saved file
    // has to hold both.
    EXPECT_EQ(saved.keyFor(Settings::Action::DROP), tw::Key::X);
    EXPECT_TRUE(saved.mute);
    // One entry is the settings file itself; a temporary file left behind would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(file).parent_path()),
                            fs::directory_iterator()),
              1);
}

TEST_F(SettingsFileTest, ADamagedLineIsAWarningNamingTheFileAndLine) {
    scratch.write("conf/tallowick/settings", "mute = on\nmusic-volume = loud\n");
    Settings::use(file, true);
    EXPECT_TRUE(Settings::current().mute);
    // The refused value leaves the volume at its default, 100, while the good line before it still
    // counts.
    EXPECT_EQ(Settings::current().music_volume, 100);
    EXPECT_NE(log().find("WARNING: settings " + file +
                         ": line 2: music-volume is a whole number from 0 to 100; skipped."),
              std::string::npos);
}

// Root reads every file: while it is held, this thread has given up the capabilities
// that let it, and the file's own permissions decide, as for any user.
class FilePermissionsHeld {
public:
    // Clears the two capabilities in the effective set only. They stay in the permitted set, which
    // is what lets the destructor raise them again. Both have numbers below 32, so their bits lie
    // in the first of the two elements. For a user without them the masking changes nothing.
    FilePermissionsHeld() {
        (void)syscall(SYS_capget, &header, saved);
        __user_cap_data_struct held[2] = {saved[0], saved[1]};
        held[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        (void)syscall(SYS_capset, &header, held);
    }
    ~FilePermissionsHeld() { (void)syscall(SYS_capset, &header, saved); }
    // A copy would put the saved capabilities back when it died, while the first object still
    // counted on their being off.
    FilePermissionsHeld(const FilePermissionsHeld&) = delete;
    FilePermissionsHeld& operator=(const FilePermissionsHeld&) = delete;

private:
    // Process id 0 means the calling thread. Version 3 of the interface passes 64 capability bits
    // as two 32-bit elements, hence the arrays of two; a single element would be overrun.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
};

struct RefusedCase {
    const char* name;
    // Puts the obstacle at the given path. A failed ASSERT_EQ in it leaves only the lambda, not
    // the test that called it.
    std::function<void(const std::string&)> make;
    const char* cause;
    // Read with the file's permissions deciding, root's too.
    bool permissions_held = false;
    friend std::ostream& operator<<(std::ostream& os, const RefusedCase& c) { return os << c.name; }
};

// The huge file is 1 << 30 bytes, 1 GiB, made by setting its length without writing any data. The
// just_over case sits on the boundary, one byte above Settings::MAX_SIZE. Only unreadable needs
// permissions_held, since root would otherwise read a file that has no permission bits.
const RefusedCase REFUSED[] = {
    {"fifo", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); },
     "not a regular file"},
    {"folder", [](const std::string& f) { fs::create_directory(f); },
     "a folder, not a regular file"},
    {"symbolic_link",
     [](const std::string& f) {
         // The link is made before its target exists, which is allowed. The target holds a valid
         // "mute = on", so following the link would leave mute on and fail the comparison with the
         // defaults.
         fs::remove(f);
         fs::create_symlink(f + ".elsewhere", f);
         std::ofstream(f + ".elsewhere") << "mute = on\n";
     },
     "a symbolic link, not a regular file"},
    {"huge", [](const std::string& f) { fs::resize_file(f, 1 << 30); }, "longer than 4096 bytes"},
    {"just_over", [](const std::string& f) { fs::resize_file(f, Settings::MAX_SIZE + 1); },
     "longer than 4096 bytes"},
    {"unreadable", [](const std::string& f) { fs::permissions(f, fs::perms::none); },
     "Permission denied", true},
};

class SettingsRefusedTest : public SettingsFileTest,
                            public testing::WithParamInterface<RefusedCase> {};

// Runs one sequence for each obstacle: make it, note its type and size, load, save, then check
// that the type and size are unchanged and that the log gives the cause.
TEST_P(SettingsRefusedTest, PlaysTheDefaultsWithAWarningAndNeverWritesOverIt) {
    fs::create_directories(fs::path(file).parent_path());
    // These three need the name free: mkfifo, for one, fails on an existing path. The other cases
    // resize a file or change its permissions, so they need one to be there. A new case that makes
    // its own entry has to be added here.
    if (std::string(GetParam().name) != "fifo" && std::string(GetParam().name) != "folder" &&
        std::string(GetParam().name) != "symbolic_link") {
        scratch.write("conf/tallowick/settings", "");
    }
    GetParam().make(file);
    // symlink_status looks at the link itself, where status would report the file it points to.
    // The size is taken for regular files only, as file_size reports an error for something like a
    // fifo.
    const fs::file_type type = fs::symlink_status(file).type();
    const auto size = type == fs::file_type::regular ? fs::file_size(file) : 0;
    // Set beforehand so that a refused file must reset the settings; a use that merely returned
    // early would leave mute on.
    Settings::current().mute = true;
    {
        // The inner block gives the capabilities back as soon as use returns, so the save and the
        // checks below run with the usual rights.
        std::optional<FilePermissionsHeld> held;
        if (GetParam().permissions_held) {
            held.emplace();
        }
        Settings::use(file, true);
    }
    EXPECT_TRUE(Settings::current() == Settings());
    Settings::save();
    EXPECT_EQ(fs::symlink_status(file).type(), type);
    if (type == fs::file_type::regular) {
        EXPECT_EQ(fs::file_size(file), size);
    }
    EXPECT_NE(
        log().find("WARNING: settings " + file + ": " + GetParam().cause + "; the defaults play."),
        std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsRefusedTest, testing::ValuesIn(REFUSED),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                             return info.param.name;
                         });

TEST_F(SettingsFileTest, AReplayNeverWritesThePlayersFile) {
    scratch.write("conf/tallowick/settings", "drop = x # mine\n");
    // With false the file is still named but not written: the changed mute must not reach it, and
    // the player's own comment must survive byte for byte.
    Settings::use(file, false);
    Settings::current().mute = true;
    Settings::save();
    EXPECT_EQ(tw_test::readFile(file), "drop = x # mine\n");
}

TEST_F(SettingsFileTest, AFileThatCannotBeWrittenIsAWarningAndTheRunGoesOn) {
    // A regular file takes the name of the first folder, so the folders below it cannot be made
    // and the system answers "Not a directory".
    scratch.write("conf", "a file where the folder should be");
    Settings::use(file, true);
    Settings::current().mute = true;
    Settings::save();
    // The failed save must not undo the change in memory.
    EXPECT_TRUE(Settings::current().mute);
    EXPECT_NE(log().find("WARNING: settings " + file +
                         ": cannot write it (Not a directory); "
                         "the game runs on."),
              std::string::npos);
}

}  // namespace
