// The audio source table read from the game's own content: which rows become entries, the list
// route, and what happens without the audio service or with a broken table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/exception_text.h"
#include "engine/platform/connectivity.h"
#include "engine/testing/content_server.h"
#include "engine/ui/audio/audio_clip.h"
#include "launch/framework/assets/snap.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_catalog_store.h"
#include "testing/files.h"
#include "testing/temp_dir.h"
#include "testing/waiting.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_kit/audio/art_audio_service.h"
#include "ui_kit/audio/art_audio_source_service.h"
#include "ui_kit/tests/audio_fixture.h"

namespace {

using ArtAudio::ArtAudioSourceService;
using corvane::testing::ContentServer;
using engine::catalog::AssetType;

// Three lines come before the data: column names, descriptions and types. The volume column is a
// whole number in percent, so 80 becomes 0.8.
constexpr const char* kHeader =
    "AudioId,AudioResource,AudioVolume,Des\n"
    "id,resource,volume,description\n"
    "int,string,int,string\n";

// A WAV file of a few silent samples.
std::string Wav() {
    std::string bytes = "RIFF";
    // Appends the lowest byte first, as WAV requires: 8000 is 0x1F40 and goes out as 40 1F 00 00.
    auto u32 = [&bytes](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&bytes](std::uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header make 36, and the 8 samples bring it to 44.
    u32(36 + 8);
    bytes += "WAVEfmt ";
    // The format chunk has 16 bytes and starts with format 1, plain PCM, and one channel.
    u32(16);
    u16(1);
    u16(1);
    // The sample rate, then the bytes per second. They are equal because one channel of 8 bits
    // takes one byte a sample: 8000 x 1 x 1 = 8000.
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    bytes += "data";
    u32(8);
    // 8-bit WAV samples are unsigned with their middle at 128, so silence is 128 and not 0. Eight
    // samples at 8000 a second last one millisecond.
    bytes += std::string(8, static_cast<char>(128));
    return bytes;
}

// A test calls Ship to put a catalog in place, sets the audio service instance, runs MakeReady and
// then looks at Get and List. Most of the state behind these calls is global, so the constructor
// and destructor set it up and put it back.
class AudioSourceTableTest : public audiotest::AudioTest {
protected:
    AudioSourceTableTest() {
        // Members are built before this body runs, so the temporary folder already exists here.
        engine::AppPaths::SetDataPath(temp.Path() / "data");
        engine::Connectivity::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // The catalog store is left to finish its work before the asset layers are reset. The
    // temporary folder is a member and goes only after this body, when the paths no longer point
    // into it.
    ~AudioSourceTableTest() override {
        ArtCore::ArtAddressableAssetsService::ResetForTests();
        engine::Connectivity::ClearOverride();
        Corvane::Assets::SnapCatalogStore::WaitIdleForTests();
        Corvane::Assets::Snap::ResetForTests();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        engine::catalog::ContentCatalogs::SetShippedCatalogPath({});
        engine::AppPaths::SetDataPath({});
    }

    // The shipped catalog with these two files of the package; a null text leaves a file out.
    void Ship(const char* version, const std::string* table) {
        std::vector<ContentServer::LocalAsset> assets;
        if (version) assets.push_back({ArtAudio::AudioSourceVersionPath, AssetType::Text, version, ""});
        if (table) assets.push_back({ArtAudio::AudioSourceConfigPath, AssetType::Text, *table, ""});
        // The path is set before initialisation starts, so that this catalog is the one
        // initialisation finds.
        engine::catalog::ContentCatalogs::SetShippedCatalogPath(
            ContentServer::WriteLocalCatalog(temp.Path() / "shipped", "catalog", assets));
        bool initialised = false;
        Logic::Pb::IBoot::GetInstance()->Post(Corvane::Assets::SnapAddressable::InitializeAsync(
            [&initialised](std::exception_ptr) { initialised = true; }));
        // A failed ASSERT returns from this helper only; the test that called it carries on.
        ASSERT_TRUE(corvane::testing::PumpFrames(engine, [&] { return initialised; }));
    }
    // Runs Ready to its end under a context named "test".
    void MakeReady() {
        bool done = false;
        auto ctx = Logic::Pb::IBoot::GetInstance()->NewContext("test");
        // The routine waits for Ready and then sets the flag, so the flag means that Ready has
        // ended, whether or not the table could be read. The service and context are passed as
        // parameters so that the coroutine's frame holds its own references.
        Logic::Pb::IBoot::GetInstance()->Post([](std::shared_ptr<ArtAudioSourceService> s,
                                                 std::shared_ptr<Logic::Pb::IContext> c,
                                                 bool* d) -> engine::Routine {
            engine::Routine ready = s->Ready(c);
            co_yield std::move(ready);
            *d = true;
        }(service, ctx, &done));
        ASSERT_TRUE(corvane::testing::PumpFrames(engine, [&] { return done; }));
    }
    // Sends the list request through the boot, as a caller that knows only the address would,
    // instead of calling the service directly. The service is registered under its pattern on each
    // call.
    Logic::Object List() {
        Logic::Object answer;
        bool done = false;
        auto boot = Logic::Pb::IBoot::GetInstance();
        boot->Use(ArtAudio::IArtAudioSourceService::Pattern, service);
        boot->Post(boot->Send(boot->NewContext("list"), "audiosource:///list", {},
                              [&](const Logic::Object& result, std::exception_ptr) {
                                  answer = result;
                                  done = true;
                              }));
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. If the
        // answer does not come, an empty object is returned.
        EXPECT_TRUE(corvane::testing::PumpFrames(engine, [&] { return done; }));
        return answer;
    }

    // Declared before the service, so the folder outlives it.
    corvane::testing::TempDir temp{"audio-source"};
    std::shared_ptr<ArtAudioSourceService> service = std::make_shared<ArtAudioSourceService>();
};

TEST_F(AudioSourceTableTest, LocalRowsBecomeEntriesAndRemoteOnesWaitForTheirCopy) {
    // One row for each case: a clip under local/, one under remote/ and one under neither.
    const std::string table = std::string(kHeader) +
                              "12,local/sfx/click.wav,80,click\n"
                              "13,remote/music/event.wav,100,event music\n"
                              "14,elsewhere/x.wav,100,neither\n";
    // The version text has a space before it and a newline after it; the checks below expect it
    // back trimmed, as "3.1".
    Ship(" 3.1\n", &table);
    ArtAudio::IArtAudioService::Instance = std::make_shared<ArtAudio::ArtAudioService>(false);
    // Asked before Ready has run: the route already answers, with an empty list and null versions.
    const Logic::Object before = List();
    EXPECT_EQ(Logic::Value::ArrayLength(Logic::Value::Get(before, "items")), 0);
    EXPECT_TRUE(Logic::Value::Get(before, "local").IsNull());
    EXPECT_TRUE(Logic::Value::Get(before, "remote").IsNull());

    MakeReady();
    EXPECT_TRUE(service->IsReady());
    // The address is the package's asset folder followed by the resource column, and the volume is
    // 80 / 100 = 0.8.
    const auto click = service->Get({12});
    ASSERT_TRUE(click);
    EXPECT_EQ(click->Uri, "Packages/art.audio.source.res/Assets/local/sfx/click.wav");
    EXPECT_FLOAT_EQ(click->Volume, 0.8f);
    EXPECT_FALSE(service->Get({13})) << "a remote clip waits for the remote copy";
    EXPECT_FALSE(service->Get({14}));
    EXPECT_FALSE(service->Get({99, 98}));
    EXPECT_EQ(service->Get({99, 12})->Uri, click->Uri) << "the first id the table holds";

    const Logic::Object after = List();
    // The list counts rows and not entries: all three are there, although only id 12 can be
    // fetched with Get.
    EXPECT_EQ(Logic::Value::ArrayLength(Logic::Value::Get(after, "items")), 3);
    EXPECT_EQ(Logic::Value::StringValue(Logic::Value::Get(after, "local")), "3.1");
    // The version is also written to the app's data tree, where code that does not use the route
    // can read it.
    EXPECT_EQ(
        Logic::Value::StringValue(ArtAudio::Gen::App::Instance()->Data()->Get({"audioSource", "local"})),
        "3.1");
    EXPECT_EQ(ArtAudio::IArtAudioSourceService::GetRemoteVersion(), std::nullopt);
}

TEST_F(AudioSourceTableTest, ARemoteClipReplacesTheLocalEntryOnceItIsDownloaded) {
    const std::string local = std::string(kHeader) + "12,local/sfx/click.wav,80,click\n";
    Ship("1", &local);
    // The remote table gives id 12 a new clip and volume and adds id 13. Its version is "2"
    // against the shipped "1", so the checks can tell which copy is in use.
    ContentServer server;
    server.Add(ArtAudio::AudioSourceVersionPath, AssetType::Text, "2\n");
    server.Add(
        ArtAudio::AudioSourceConfigPath, AssetType::Text,
        std::string(kHeader) + "12,remote/sfx/click2.wav,50,new click\n13,remote/sfx/gone.wav,100,no clip\n");
    server.Add("Packages/art.audio.source.res/Assets/remote/sfx/click2.wav", AssetType::Audio, Wav());
    server.Add("Packages/art.audio.source.res/Assets/remote/sfx/gone.wav", AssetType::Audio, Wav());
    server.Publish("remote");
    // The catalog still lists this clip, but its bundle is damaged, so id 13 has a row in the
    // table and no clip that loads.
    server.CorruptBundle("Packages/art.audio.source.res/Assets/remote/sfx/gone.wav", "broken");
    // The starting text keeps three states apart: not answered yet, answered without an error
    // (empty), and answered with a message.
    std::string error = "not called";
    Logic::Pb::IBoot::GetInstance()->Post(Corvane::Assets::SnapAddressable::LoadContentCatalogAsync(
        server.CatalogUrl("remote"), "", [&error](std::exception_ptr e, engine::catalog::LocatorPtr) {
            error = e ? engine::ExceptionMessage(e) : "";
        }));
    ASSERT_TRUE(corvane::testing::PumpFrames(engine, [&] { return error != "not called"; }));
    ASSERT_EQ(error, "");
    ArtAudio::IArtAudioService::Instance = std::make_shared<ArtAudio::ArtAudioService>(false);

    MakeReady();
    EXPECT_FLOAT_EQ(service->Get({12})->Volume, 0.8f) << "the local entry until the remote clip is in";
    // Made only after the local entry has been checked, and held to the end of the test, because
    // the remote copy is taken in while this service exists.
    auto assets = std::make_shared<ArtCore::ArtAddressableAssetsService>();
    // The remote version serves as the signal. Once it is there, the new entries must be in place,
    // as the checks below run no further frames before reading them.
    ASSERT_TRUE(corvane::testing::PumpFrames(
        engine, [] { return ArtAudio::IArtAudioSourceService::GetRemoteVersion().has_value(); }));
    EXPECT_EQ(ArtAudio::IArtAudioSourceService::GetRemoteVersion(), "2");
    ASSERT_TRUE(service->Get({12}));
    EXPECT_EQ(service->Get({12})->Uri, "Packages/art.audio.source.res/Assets/remote/sfx/click2.wav");
    EXPECT_FLOAT_EQ(service->Get({12})->Volume, 0.5f);
    EXPECT_FALSE(service->Get({13})) << "a clip that did not download gives no entry";
    // One local row and two remote ones make three. The row of id 13 is listed even though its
    // clip failed.
    EXPECT_EQ(Logic::Value::ArrayLength(Logic::Value::Get(List(), "items")), 3);
}

TEST_F(AudioSourceTableTest, ARepeatedIdTakesItsLaterRowAndKeepsEveryOtherEntry) {
    // The packaged table, with its button click given again further down.
    const auto meta = engine::AppPaths::ContentPath() / "Catalog/Packages/art.audio.source.res/Assets/meta";
    const std::string packaged = corvane::testing::ReadFile(meta / "config.csv");
    const std::string version = corvane::testing::ReadFile(meta / "version.txt");
    // Checks what the test relies on, that the packaged table gives id 2 to this clip. The newline
    // in front ties the match to the start of a row, so an id such as 12 cannot match.
    ASSERT_NE(packaged.find("\n2,local/sfx/button_click.wav,"), std::string::npos);
    // The row is appended as it is, so the packaged text has to end with a newline; otherwise the
    // new row would run into the last one.
    const std::string table = packaged + "2,local/sfx/button_click_soft.wav,60,softer click\n";
    Ship(version.c_str(), &table);
    ArtAudio::IArtAudioService::Instance = std::make_shared<ArtAudio::ArtAudioService>(false);

    // Only messages logged from here on are looked at, so those from Ship do not count.
    const std::size_t before = log.Entries().size();
    MakeReady();
    for (std::size_t i = before; i < log.Entries().size(); ++i)
        EXPECT_EQ(log.Entries()[i].message.find("[AudioSourceService.Ready]"), std::string::npos)
            << log.Entries()[i].message;
    const std::string assets = "Packages/art.audio.source.res/Assets/";
    struct Entry {
        std::int32_t id;
        std::string resource;
        float volume;
    };
    // Only id 2 takes its values from the appended row. The other three expectations repeat the
    // packaged table and have to be changed along with it.
    for (const Entry& e :
         {Entry{1, "local/music/home.wav", 0.8f}, Entry{2, "local/sfx/button_click_soft.wav", 0.6f},
          Entry{3, "local/sfx/popup_show.wav", 0.9f}, Entry{4, "local/sfx/tile_click.wav", 1}}) {
        SCOPED_TRACE(e.id);
        const auto found = service->Get({e.id});
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Uri, assets + e.resource);
        EXPECT_FLOAT_EQ(found->Volume, e.volume);
    }
    // Below the table's three header lines, one row a line, and the repeated row.
    const auto rows = static_cast<int>(std::count(packaged.begin(), packaged.end(), '\n')) - 3 + 1;
    // The list holds both rows of id 2, while Get answers with the later one. A packaged file of 7
    // lines, for example, would give 7 - 3 + 1 = 5.
    EXPECT_EQ(Logic::Value::ArrayLength(Logic::Value::Get(List(), "items")), rows)
        << "every row, in file order";
}

TEST_F(AudioSourceTableTest, FailuresAreLoggedAndLeaveTheTableEmpty) {
    // A null version leaves the version file out of the package. The last field is a piece of text
    // that must turn up in some log message.
    struct Case {
        const char* name;
        const char* version;
        std::string table;
        bool withAudio;
        const char* logged;
    };
    const std::string good = std::string(kHeader) + "12,local/a.wav,80,a\n";
    // The last table names AudioId twice and has no AudioResource column. Only the first case
    // expects a full message; the other two look just for the tag in front of it.
    const Case cases[] = {
        {"no audio service", "1", good, false,
         "[AudioSourceService.Ready] IArtAudioService.Instance == null"},
        {"no version file", nullptr, good, true, "[AudioSourceService.Ready] "},
        {"a broken table", "1",
         "AudioId,AudioId,AudioVolume,Des\nid,resource,volume,description\nint,string,int,string\n"
         "12,local/a.wav,80,a\n",
         true, "[AudioSourceService.Ready] "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs the same clean-up as the destructor, in the same order, or the catalog of
        // the row before would still be loaded.
        Corvane::Assets::SnapCatalogStore::WaitIdleForTests();
        Corvane::Assets::Snap::ResetForTests();
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        // A new service for each row, so that entries or readiness from an earlier row cannot
        // carry over.
        service = std::make_shared<ArtAudioSourceService>();
        ArtAudio::IArtAudioService::Instance =
            c.withAudio ? std::make_shared<ArtAudio::ArtAudioService>(false) : nullptr;
        Ship(c.version, &c.table);
        const std::size_t before = log.Entries().size();
        MakeReady();
        EXPECT_FALSE(service->Get({12}));
        bool found = false;
        const auto entries = log.Entries();
        for (std::size_t i = before; i < entries.size(); ++i)
            found = found || entries[i].message.find(c.logged) != std::string::npos;
        EXPECT_TRUE(found);
        // Without the audio service, the version and table were still read, so the service is
        // ready but has no entries. With a missing version or a broken table nothing was read, and
        // it is not ready.
        EXPECT_EQ(service->IsReady(), !c.withAudio) << "only a copy that was read counts as ready";
        (void)c.version;
    }
}

}  // namespace
