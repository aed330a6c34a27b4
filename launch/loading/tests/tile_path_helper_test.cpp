// The play screen's background pictures: cache, image package, device file and default.
#include "launch/loading/tile_path_helper.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/platform/file_utils.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture2d.h"
#include "launch/loading/tests/loading_fixture.h"

namespace {

using Corvane::Assets::TilePathHelper;
using loadingtest::AssetType;

// What a callback delivered. The width stands for the picture's origin, because each source in the
// setup has its own.
struct Answer {
    std::string name;
    int width = -1;  // of the sprite; -1 for none
};

// One configured value and its outcome. The value has no extension: "shore" is looked up as
// "shore.png".
struct BgCase {
    const char* name;
    const char* configured;  // the client value, null when absent
    Answer expected;
    const char* logged;  // a text the error log holds, or null
};

class TilePathHelperTest : public loadingtest::LoadingTest, public ::testing::WithParamInterface<BgCase> {
protected:
    void SetUp() override {
        LoadingTest::SetUp();
        // Told apart by width: the default 2, the package's picture 4, the device's file 3.
        Ship({{TilePathHelper::GetPathInAddressable(TilePathHelper::DefaultGameBg), AssetType::Sprite,
               Png(2, 2), ""},
              {TilePathHelper::GetPathInAddressable("shore.png"), AssetType::Sprite, Png(4, 2), ""},
              {TilePathHelper::GetPathInAddressable("cove.png"), AssetType::Sprite, Png(5, 2), ""}});
        // The space and the line break around the names are deliberate: the reader must trim them,
        // or "shore.png" and "cove.png" would not be found in the list.
        corvane::testing::WriteFile(dir_ / "content" / "MainStory" / "BgList.txt",
                                    std::string(TilePathHelper::DefaultGameBg) + ", shore.png,\ncove.png");
        // The folder must match the one GetFullDiskPath builds, or the device pictures would not
        // be found.
        const std::string story = QxFramework::FileUtils::RootPersistentDataPath() + "/PictureData/Story/";
        corvane::testing::WriteFile(story + "beach.png", Png(3, 3));
        // Exists as a regular file, so the lookup picks it, and only decoding fails.
        corvane::testing::WriteFile(story + "broken.png", "not a picture");
        // Beside the story folder: reachable only through a name with a folder part.
        corvane::testing::WriteFile(
            QxFramework::FileUtils::RootPersistentDataPath() + "/PictureData/secret.png", Png(7, 7));
    }

    // Fills all five value columns with the same text, so it does not matter which of them the
    // client reads.
    void Configure(const std::string& value) {
        tables_->SetTableText("config_client_game",
                              "Key,Value,U0_0,U1_0,U2_0,U0_2\nstring,string,string,string,string,string\n"
                              "-,-,-,-,-,-\nGamePage_default_background_image," +
                                  value + "," + value + "," + value + "," + value + "," + value + "\n");
    }

    // Runs a request to its answer.
    Answer Await(const std::function<void(TilePathHelper::Callback)>& request) {
        std::optional<Answer> answer;
        request([&](const std::string& name, std::shared_ptr<engine::ui::Sprite> sprite) {
            // Catches a second answer that arrives while the frames are still being run.
            EXPECT_FALSE(answer) << "answered twice";
            answer = Answer{name, sprite ? sprite->Texture()->Width() : -1};
        });
        EXPECT_TRUE(Pump([&] { return answer.has_value(); }));
        // Width -2 is neither a picture's width nor the -1 of an answer without a picture, so a
        // timeout cannot pass for either.
        return answer.value_or(Answer{"none", -2});
    }
};

TEST_P(TilePathHelperTest, TheConfiguredBackgroundComesFromItsPlaceOrTheDefault) {
    if (GetParam().configured) Configure(GetParam().configured);
    const Answer got = Await([](auto cb) { TilePathHelper::GetGameBgSprite(cb); });
    EXPECT_EQ(got.name, GetParam().expected.name);
    EXPECT_EQ(got.width, GetParam().expected.width);
    if (GetParam().logged) {
        EXPECT_TRUE(LoggedWith(GetParam().logged));
    } else {
        // Falling back to the default because nothing is configured, or because the picture is
        // nowhere, is normal and must not be logged as an error.
        EXPECT_TRUE(logged_.empty());
    }
    // Kept under the name it answered with.
    EXPECT_TRUE(TilePathHelper::StoryBgImagesDict().contains(got.name));
}

const std::string kDefault = TilePathHelper::DefaultGameBg;

// The default is 2 wide. "beach" becomes "beach.png", is not in the package list and is read from
// the device, giving 3. "../secret" names a file that does exist and is 7 wide, so the 2 shows
// that the name was refused and the file not opened.
INSTANTIATE_TEST_SUITE_P(
    Places, TilePathHelperTest,
    ::testing::Values(BgCase{"package", "shore", {"shore.png", 4}, nullptr},
                      BgCase{"deviceFile", "beach", {"beach.png", 3}, nullptr},
                      BgCase{"brokenFile", "broken", {kDefault, 2}, "broken.png webRequest.error"},
                      BgCase{"nowhere", "lost", {kDefault, 2}, nullptr},
                      BgCase{"notConfigured", nullptr, {kDefault, 2}, nullptr},
                      BgCase{"parentFolder", "../secret", {kDefault, 2}, "refused name ../secret.png"},
                      BgCase{
                          "folderPart", "x/../../secret", {kDefault, 2}, "refused name x/../../secret.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TilePathHelperTest, ALoadedPictureAnswersAtOnceFromTheCache) {
    // One picture from the device and one from the package, both without a callback, so the only
    // sign that they have arrived is the size of the cache.
    TilePathHelper::PreloadBgSprite("beach.png");
    TilePathHelper::PreloadBgSprite("cove.png");
    ASSERT_TRUE(Pump([] { return TilePathHelper::StoryBgImagesDict().size() == 2; }));
    // Gone from the device and the package list: only the cache can answer.
    std::filesystem::remove(TilePathHelper::GetFullDiskPath("beach.png"));
    for (const char* name : {"beach.png", "cove.png"}) {
        std::optional<Answer> answer;
        TilePathHelper::LoadBgSprite(name, [&](const std::string& n, auto sprite) {
            answer = Answer{n, sprite ? sprite->Texture()->Width() : -1};
        });
        // No frame is run between the request and this check, so an answer can only have come
        // within the call.
        ASSERT_TRUE(answer) << name << " did not answer within the call";
        EXPECT_EQ(answer->name, name);
    }
    // An empty name gives the default.
    const Answer empty = Await([](auto cb) { TilePathHelper::LoadBgSprite("", cb); });
    // The default is not among the two cached pictures, so this request goes through the package
    // load and has to be awaited.
    EXPECT_EQ(empty.name, kDefault);
}

TEST_F(TilePathHelperTest, AFailedPackageLoadAnswersWithNoPicture) {
    // Listed, but not in any catalog.
    corvane::testing::WriteFile(dir_ / "content" / "MainStory" / "BgList.txt", "gone.png");
    // The list is read once and then kept; the reset makes the next request read the text just
    // written.
    TilePathHelper::ResetForTests();
    const Answer got = Await([](auto cb) { TilePathHelper::LoadBgSprite("gone.png", cb); });
    // A listed picture that fails to load answers with an empty name and no sprite. It does not go
    // on to the device file or the default.
    EXPECT_EQ(got.name, "");
    EXPECT_EQ(got.width, -1);
    EXPECT_TRUE(LoggedWith("Load Story Bg Sprite error gone.png"));
}

}  // namespace
