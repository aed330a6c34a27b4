/*
 * Tests the layer check from end to end and its helper functions one by one. The parameterized
 * cases write a file with one include into a temporary tree, parse a manifest rooted there and run
 * the whole check, so each row shows one include let through or refused. The other tests hand text
 * straight to the report, scanner, parser and floor plan functions. Both groups use kManifest,
 * which has no root line: the fixture puts one in front, while the floor plan tests parse it as it
 * is.
 */
#include "tools/layer_check/layer_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "testing/temp_dir.h"

namespace layer_check_test {

namespace fs = std::filesystem;
using namespace tools::layer_check;

// Three libraries, bottom to top: low (header only) <- mid <- high, and a sibling of mid that
// links only low; the app on top. mid generates "mid/gen/msg.pb.h"; high's tests link side.
constexpr const char* kManifest = R"(# fixture
library low low
direct low
links low
library mid mid
direct mid low
links mid low
generated mid mid/gen/msg.pb.h
source mid mid/mid.cpp
library side side
direct side low
links side low
library high high
direct high mid
links high mid low
source high high/high.cpp
tests high_tests high
links high_tests high mid low side
program app app
top app/main.cpp
)";

// The owner is compared only for a refused include, so allowed rows leave it at its default.
struct Case {
    const char* name;
    const char* file;  // written with one include line
    const char* header;
    bool allowed;
    const char* owner = "";  // of the header, when refused
};

// googletest finds this overload by argument-dependent lookup and shows the name in failures
// instead of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The names become test names, so they must be unique and hold only letters, digits and
// underscores. No row writes mid/gen/msg.pb.h to disk; its owner comes from the manifest's
// generated line. In the nested row, mid/sub/sub.h lies below both mid and mid/sub; the longer
// folder wins, and sub links only low, so mid/mid.h is refused.
const Case kCases[] = {
    {"SameLibrary", "mid/mid.cpp", "mid/mid.h", true},
    {"DirectLink", "mid/mid.cpp", "low/low.h", true},
    {"TransitiveLink", "high/high.cpp", "low/low.h", true},
    {"HeaderOnlyLibraryBelow", "side/side.h", "low/low.h", true},
    {"UpwardInclude", "low/low.h", "mid/mid.h", false, "mid"},
    {"SiblingNotLinked", "mid/mid.cpp", "side/side.h", false, "side"},
    {"GeneratedHeaderOfALinkedLibrary", "high/high.cpp", "mid/gen/msg.pb.h", true},
    {"GeneratedHeaderOfAHigherLibrary", "low/low.h", "mid/gen/msg.pb.h", false, "mid"},
    {"TestsIncludeWhatTheirBinaryLinks", "high/tests/high_test.cpp", "side/side.h", true},
    {"LibraryFilesDoNotGetTheTestLinks", "high/high.cpp", "side/side.h", false, "side"},
    {"TestsOfALibraryWithoutTestBinary", "mid/tests/mid_test.cpp", "side/side.h", false, "side"},
    {"NestedLibraryFolderIsItsOwn", "mid/sub/sub.h", "mid/mid.h", false, "mid"},
    {"AppIsTop", "app/main.cpp", "high/high.h", true},
    {"LibraryIncludesTheApp", "high/high.cpp", "app/app.h", false, "app"},
    {"SystemHeaderInQuotes", "low/low.h", "no/such/header.h", true},
};

class LayerCheck : public ::testing::TestWithParam<Case> {
protected:
    // The headers must exist, though empty, because an include of a file neither in the tree nor
    // generated is not checked and a refused case would then pass unseen.
    void SetUp() override {
        for (const char* header : {"low/low.h", "mid/mid.h", "side/side.h", "high/high.h", "app/app.h"})
            Write(header, "");
        // A library of its own below mid's folder.
        manifestText = std::string(kManifest) + "library sub mid/sub\nlinks sub low\n";
    }
    void Write(const std::string& rel, const std::string& text) { temp.Write(rel, text); }
    // Scans what is on disk at the time of the call, so a case must write its file first.
    std::vector<Violation> Check() {
        Manifest manifest = ParseManifest("root " + root.string() + "\n" + manifestText);
        return CheckLayers(manifest);
    }

    // Must stay declared ahead of root, which is initialized from it: members are set up in
    // declaration order.
    corvane::testing::TempDir temp{"layer-check"};
    const fs::path& root = temp.Path();
    std::string manifestText;
};

TEST_P(LayerCheck, HoldsAnIncludeToTheLinks) {
    const Case& c = GetParam();
    // The include goes on the second line, so the expected line number 2 also shows that counting
    // starts at 1.
    Write(c.file, "// a file\n#include \"" + std::string(c.header) + "\"\n");
    const auto violations = Check();
    if (c.allowed) {
        // The streamed message is evaluated only on failure, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(violations.empty()) << Describe(violations.front());
        return;
    }
    // ASSERT leaves the test on a wrong count, which keeps the indexing below within bounds.
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].file, c.file);
    EXPECT_EQ(violations[0].line, 2);
    EXPECT_EQ(violations[0].header, c.header);
    EXPECT_EQ(violations[0].includedLib, c.owner);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LayerCheck, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayerCheckReport, NamesFileLineHeaderAndBothLibraries) {
    // The header's owner comes before the file's owner in the initializer; swapping them would
    // turn the message around.
    const Violation v{"low/low.h", 3, "mid/mid.h", "mid", "low", false};
    EXPECT_EQ(Describe(v),
              "low/low.h:3 includes \"mid/mid.h\" of library mid, which is not below library low");
    EXPECT_EQ(AllowKey(v), "low/low.h -> mid/mid.h");
}

TEST(QuotedIncludes, SkipsAngleIncludesAndCommentedOutOnes) {
    // Only the second line counts. The block comment opens on an earlier line than the include it
    // hides, so the scanner has to carry that state across lines.
    const auto found = QuotedIncludes(
        "#include <vector>\n"
        "  #  include \"a/b.h\"\n"
        "// #include \"c/d.h\"\n"
        "/* first\n"
        "#include \"e/f.h\"\n"
        "*/\n"
        "const char* s = \"#include \\\"i/j.h\\\"\";\n");
    const std::vector<std::pair<int, std::string>> expected = {{2, "a/b.h"}};
    EXPECT_EQ(found, expected);
}

TEST(ParseManifest, RefusesUnknownRecordsAndUndeclaredLibraries) {
    EXPECT_THROW(ParseManifest("root /x\nbogus a b\n"), ManifestError);
    EXPECT_THROW(ParseManifest("root /x\nlinks nobody low\n"), ManifestError);
    EXPECT_THROW(ParseManifest("root /x\nsource nobody a.cpp\n"), ManifestError);
    EXPECT_THROW(ParseManifest("root /x\nlibrary only_name\n"), ManifestError);
}

TEST(FloorPlan, StandsEachLibraryAboveWhatItLinksDirectly) {
    const Manifest manifest = ParseManifest(kManifest);
    // low links nothing and stands on 0, mid and side are one above low, and high is one above
    // mid. The app gets no floor.
    const std::map<std::string, int> expected = {{"low", 0}, {"mid", 1}, {"side", 1}, {"high", 2}};
    EXPECT_EQ(Floors(manifest), expected);

    const std::map<std::string, std::string> notes = ParseNotes(
        "# what each holds\n"
        "low    the ground\n"
        "mid    the middle, with  two spaces\n"
        "side   beside the middle\n"
        "high   the top\n");
    // A floor's number stands only in its first row, so side's cell is blank below mid's.
    EXPECT_EQ(FloorPlan(manifest, notes),
              "| floor | library | folder | what it holds |\n"
              "| --- | --- | --- | --- |\n"
              "| 2 | `high` | high | the top |\n"
              "| 1 | `mid` | mid | the middle, with  two spaces |\n"
              "|  | `side` | side | beside the middle |\n"
              "| 0 | `low` | low | the ground |\n");
}

TEST(FloorPlan, RefusesLibrariesWithoutANoteAndNotesOfNoLibrary) {
    const Manifest manifest = ParseManifest(kManifest);
    try {
        // The bare name high counts as a missing note, and both kinds of fault are gathered into
        // one message.
        FloorPlan(manifest, ParseNotes("low ground\nmid middle\nside beside\ngone away\nhigh\n"));
        FAIL() << "a plan with a library lacking its note";
    } catch (const ManifestError& e) {
        EXPECT_STREQ(e.what(), "libraries without a note: high; notes of no library: gone");
    }
    // a and b link each other, so neither can stand above the other and the cycle has to end in an
    // error.
    EXPECT_THROW(Floors(ParseManifest("library a a\ndirect a b\nlibrary b b\ndirect b a\n")), ManifestError);
}

TEST(FloorPlan, ReplacesOnlyTheBlockBetweenTheMarkerLines) {
    const std::string begin(kFloorPlanBegin), end(kFloorPlanEnd);
    // The end marker inside the last line does not fill that line, so it must survive the
    // replacement.
    const std::string page = "# Page\n" + begin + "\nold plan\n" + end + "\nafter " + end + "\n";
    EXPECT_EQ(WithFloorPlan(page, "new\n"), "# Page\n" + begin + "\nnew\n" + end + "\nafter " + end + "\n");
    // Replacing twice must equal replacing once, because --check compares a page with its own
    // updated copy.
    EXPECT_EQ(WithFloorPlan(WithFloorPlan(page, "new\n"), "new\n"), WithFloorPlan(page, "new\n"));
    EXPECT_THROW(WithFloorPlan("# Page\n" + begin + "\nno end\n", "new\n"), std::runtime_error);
    EXPECT_THROW(WithFloorPlan("mentions " + begin + " inline\n" + end + "\n", "new\n"), std::runtime_error);
}

}  // namespace layer_check_test
