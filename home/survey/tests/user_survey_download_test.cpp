/*
 * Runs survey downloads against a local HTTP server and checks what ends up on disk, in the survey
 * status and in the server's request counts. Each test fills the survey table, prepares replies
 * and any stored files, then calls Init, which starts the chain, and pumps engine frames until a
 * status or a logged error shows the outcome. The chain takes one survey at a time, so the cases
 * differ mainly in whether a bad survey stops it or is passed over. File names that would lead out
 * of the survey folder are covered by a parameterised test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/local_http_server.h"
#include "engine/ui/texture2d.h"
#include "home/survey/tests/survey_test_support.h"
#include "testing/files.h"
#include "testing/waiting.h"

namespace surveytest {
namespace {

namespace fs = std::filesystem;
using corvane::testing::CannedReply;
using corvane::testing::LocalHttpServer;

// A real picture of 2 by 2 pixels at four bytes each, hence 16 bytes, so it passes a check that
// decodes the file.
std::string Png() {
    return engine::ui::EncodePng(2, 2, std::vector<std::uint8_t>(16, 200));
}

CannedReply Reply(std::string body) {
    CannedReply reply;
    reply.body = std::move(body);
    return reply;
}

class SurveyDownloadTest : public SurveyTest {
protected:
    // The server is a member and so already exists when this body runs. The addresses must be in
    // the table before a test calls Init.
    SurveyDownloadTest() { SetBases(server.Url("/json"), server.Url("/img")); }

    bool Pump(const std::function<bool()>& done) { return corvane::testing::PumpFrames(engine, done, 20000); }
    // Frames enough for any request still under way to have ended.
    void Settle() {
        // Needed before checking that something did not happen: a request count of 0 proves little
        // while a request could still be sent. The condition turns true on its 201st call.
        int frames = 0;
        Pump([&frames] { return ++frames > 200; });
    }
    static bool Downloaded(int id) { return Status(id) == UserSurveyStatus::DownloadSuccess; }
    // Every file under the data folder that is not in the survey folder or the store's own.
    std::vector<std::string> FilesOutsideFolder() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            const auto relative = fs::relative(entry.path(), dir).string();
            // Only paths containing "evil" get through, the mark that the name tests put in their
            // escaping names. UserSurvey/first.json is dropped by its prefix, and an unrelated
            // file by lacking the mark.
            if (relative.rfind("UserSurvey/", 0) == 0 || relative.find(".prefs") != std::string::npos ||
                relative.find("durnel") != std::string::npos || relative.find("evil") == std::string::npos)
                continue;
            out.push_back(relative);
        }
        return out;
    }

    LocalHttpServer server;
};

TEST_F(SurveyDownloadTest, SurveysDownloadOneAfterAnotherWithTheirImages) {
    SetSurveys("1,T,100_5,first,LevelFinish,0,,0,0\n2,T,100_5,second,StoryFinish,0,,0,0\n");
    // pic.png is named by both questions, once as an attachment and once as an answer, while a.png
    // and b.png appear once.
    server.Serve("/json/first.json", Reply(SurveyJson(AttachQuestion(1, "pic.png") + "," +
                                                      ImageQuestion(2, {"a.png", "b.png", "pic.png"}))));
    server.Serve("/json/second.json", Reply(SurveyJson(SingleQuestion(3))));
    for (const char* image : {"/img/pic.png", "/img/a.png", "/img/b.png"}) server.Serve(image, Reply(Png()));

    Mgr().Init();
    ASSERT_TRUE(Pump([] { return Downloaded(1) && Downloaded(2); }));
    for (const char* name : {"first.json", "second.json", "pic.png", "a.png", "b.png"})
        EXPECT_TRUE(fs::exists(Folder() / name)) << name;
    EXPECT_EQ(server.RequestCount("/img/pic.png"), 1) << "an image named twice is fetched once";
    EXPECT_TRUE(Mgr().DownloadHelper()->Pending().empty());
}

// Three stored files meet the check: half of the JSON, a whole picture and a cut one. They have to
// be written before Init, and the request counts then tell which of them were accepted.
TEST_F(SurveyDownloadTest, GoodStoredFilesAreKeptAndBrokenOnesFetchedAgain) {
    SetSurveys("1,T,100_5,first,LevelFinish,0,,0,0\n");
    const std::string content = SurveyJson(ImageQuestion(1, {"good.png", "bad.png"}));
    server.Serve("/json/first.json", Reply(content));
    server.Serve("/img/good.png", Reply(Png()));
    server.Serve("/img/bad.png", Reply(Png()));
    fs::create_directories(Folder());
    corvane::testing::WriteFile(Folder() / "first.json", content.substr(0, content.size() / 2));
    corvane::testing::WriteFile(Folder() / "good.png", Png());
    // Twenty bytes end inside the PNG header chunk, so the file has a valid signature but cannot
    // be decoded.
    corvane::testing::WriteFile(Folder() / "bad.png", Png().substr(0, 20));

    Mgr().Init();
    ASSERT_TRUE(Pump([] { return Downloaded(1); }));
    EXPECT_EQ(server.RequestCount("/json/first.json"), 1) << "the cut-off content file is fetched again";
    EXPECT_EQ(server.RequestCount("/img/good.png"), 0);
    EXPECT_EQ(server.RequestCount("/img/bad.png"), 1);
    EXPECT_EQ(corvane::testing::ReadFile(Folder() / "first.json"), content);
}

TEST_F(SurveyDownloadTest, ATruncatedContentFileIsRefusedAndEndsTheChain) {
    SetSurveys("1,T,100_5,first,LevelFinish,0,,0,0\n2,T,100_5,second,StoryFinish,0,,0,0\n");
    const std::string content = SurveyJson(SingleQuestion(1));
    // The last five characters are exactly the closing brackets that SurveyJson adds, so the
    // question itself is whole but the document never closes.
    server.Serve("/json/first.json", Reply(content.substr(0, content.size() - 5)));
    server.Serve("/json/second.json", Reply(SurveyJson(SingleQuestion(2))));

    Mgr().Init();
    // The logged error marks the end of the attempt. Settle then allows time for a wrongly sent
    // request for the second survey to be counted.
    ASSERT_TRUE(Pump([this] { return !Fatal("Survey Json first is not correct!").empty(); }));
    Settle();
    EXPECT_EQ(Status(1), UserSurveyStatus::Unknown);
    EXPECT_FALSE(fs::exists(Folder() / "first.json")) << "a broken file is not kept";
    EXPECT_EQ(server.RequestCount("/json/second.json"), 0) << "the chain waits for the next launch";
}

struct NameCase {
    const char* name;
    std::string tableJsonId;  // the survey's file name in the table
    std::string image;        // an image name in its content
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class SurveyNameTest : public SurveyDownloadTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SurveyNameTest, NamesThatLeaveTheFolderAreRefused) {
    const auto& c = GetParam();
    SetSurveys("1,T,100_5," + c.tableJsonId + ",LevelFinish,0,,0,0\n");
    // The data folder is known only once the fixture exists, so the parameter holds the marker
    // ABSOLUTE and the full path is built here.
    const std::string outside = (dir / "evil.png").string();
    const std::string image = c.image == "ABSOLUTE" ? outside : c.image;
    // Replies are ready under the escaping names and under the paths they resolve to, such as
    // /evil.png for /img/../evil.png. A name that was let through could therefore be fetched, and
    // would leave a file for the checks below to find.
    server.Serve("/json/" + c.tableJsonId + ".json", Reply(SurveyJson(AttachQuestion(1, image))));
    server.Serve("/json/evil.json", Reply(SurveyJson(AttachQuestion(1, "x.png"))));
    server.Serve("/img/" + image, Reply(Png()));
    server.Serve("/evil.png", Reply(Png()));
    server.Serve("/img/x.png", Reply(Png()));

    Mgr().Init();
    ASSERT_TRUE(Pump([this] { return !Fatal("name refused").empty(); }));
    Settle();
    EXPECT_EQ(Status(1), UserSurveyStatus::Unknown);
    EXPECT_TRUE(FilesOutsideFolder().empty());
    EXPECT_FALSE(fs::exists(dir / "evil.png"));
    EXPECT_FALSE(fs::exists(dir / "evil.json"));
}

// The backslash case passes through two layers of escaping: four in the source are two in the JSON
// and one in the parsed name. Test names may hold only letters, digits and underscores, so the
// plain case name is used.
INSTANTIATE_TEST_SUITE_P(Names, SurveyNameTest,
                         ::testing::Values(NameCase{"ParentImage", "first", "../evil.png"},
                                           NameCase{"NestedImage", "first", "sub/evil.png"},
                                           NameCase{"BackslashImage", "first", "..\\\\evil.png"},
                                           NameCase{"AbsoluteImage", "first", "ABSOLUTE"},
                                           NameCase{"ParentContentFile", "../evil", "x.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The JSON is well formed but its question list is empty. Unlike a truncated file, this does not
// end the chain.
TEST_F(SurveyDownloadTest, ASurveyWithoutQuestionsIsMarkedErroneousAndSkipped) {
    SetSurveys("1,T,100_5,first,LevelFinish,0,,0,0\n2,T,100_5,second,StoryFinish,0,,0,0\n");
    server.Serve("/json/first.json", Reply(SurveyJson("")));
    server.Serve("/json/second.json", Reply(SurveyJson(SingleQuestion(2))));

    Mgr().Init();
    ASSERT_TRUE(Pump([] { return Downloaded(2); })) << "the chain goes on with the next survey";
    EXPECT_EQ(Status(1), UserSurveyStatus::Unknown);
    // Survey 2 is downloaded but tied to StoryFinish, so after a level pass only survey 1 could be
    // offered, and it must not be.
    Mgr().System()->UpdateByLevelPass();
    EXPECT_FALSE(Mgr().CanShowUserSurvey());
}

TEST_F(SurveyDownloadTest, AnUnexpectedQuestionTypeFailsTheImagesAndStopsTheChain) {
    SetSurveys("1,T,100_5,first,LevelFinish,0,,0,0\n2,T,100_5,second,StoryFinish,0,,0,0\n");
    // The document parses and has a question with an answer, so the type "slider" is the only
    // thing wrong with it.
    server.Serve(
        "/json/first.json",
        Reply(SurveyJson(R"({"question_id":5,"question_type":"slider","answer_list":[{"a":"b"}]})")));
    server.Serve("/json/second.json", Reply(SurveyJson(SingleQuestion(2))));

    Mgr().Init();
    ASSERT_TRUE(Pump([this] { return !Fatal("unexpected survey question type").empty(); }));
    Settle();
    EXPECT_EQ(Status(1), UserSurveyStatus::Unknown);
    EXPECT_EQ(server.RequestCount("/json/second.json"), 0);
}

}  // namespace
}  // namespace surveytest
