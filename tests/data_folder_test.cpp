#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DataFolder.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string programName() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).filename().string();
}

TEST(DataFolderTest, TheExecutablesFolderIsWhereThisProgramIs) {
    EXPECT_TRUE(fs::is_regular_file(fs::path(tw::executableFolder()) / programName()));
}

// Each rule in turn: the folder given, the executable's own folder (which holds this
// test program, the marker of the cases that want it found there), the installed data
// by a path or from the executable's folder, then the working directory.
struct FolderCase {
    const char* name;
    bool given;
    bool marker_beside;     // the marker is this program, beside itself
    const char* installed;  // "scratch", "relative" (to scratch from the program), "" or
                            // "missing" (a folder without the marker)
    const char* found;      // "given", "beside", "scratch" or ""
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class FindDataFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(FindDataFolderTest, TakesTheFirstRuleThatApplies) {
    const FolderCase& c = GetParam();
    tw_test::ScratchDir scratch;
    (void)scratch.write("sprites/a-spr.txt", "0\n1\n1\n1\nred\n");
    const std::string beside = tw::executableFolder();
    const std::string marker = c.marker_beside ? programName() : "sprites";
    std::string installed = c.installed;
    if (installed == "scratch") {
        installed = scratch.path();
    } else if (installed == "relative") {
        installed = fs::relative(scratch.path(), beside).string();
    } else if (installed == "missing") {
        installed = scratch.path() + "/nothing-here";
    }
    const std::string found = c.found;
    const std::string expected = found == "given"    ? "/no/such/folder"
                                 : found == "beside" ? beside
                                 : found == "scratch"
                                     ? fs::path(scratch.path()).lexically_normal().string()
                                     : "";
    EXPECT_EQ(tw::findDataFolder(c.given ? "/no/such/folder" : "", installed, marker), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, FindDataFolderTest,
    testing::Values(FolderCase{"GivenWinsEvenWithoutTheData", true, true, "scratch", "given"},
                    FolderCase{"BesideTheExecutable", false, true, "scratch", "beside"},
                    FolderCase{"InstalledByPath", false, false, "scratch", "scratch"},
                    FolderCase{"InstalledFromTheExecutable", false, false, "relative", "scratch"},
                    FolderCase{"InstalledWithoutTheData", false, false, "missing", ""},
                    FolderCase{"NothingInstalled", false, false, "", ""}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

}  // namespace
