/*
 * Drives real image requests, from a loopback HTTP server or from files on disk, through the asset
 * services and checks what the caller, the memory caches, the reference counts and the download
 * folder hold afterwards. Tests use the fixture's service list or build a service of their own
 * where they need other options. A request runs on the boot and answers only while frames are
 * ticked. Tests that check that a texture is gone drop their own shared_ptr copies before they
 * destroy the views, since a local copy would keep it alive.
 */
#include "ui_binding/assets/art_http_assets_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/raw_image.h"
#include "net/http/http.h"
#include "testing/files.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_binding/assets/art_default_assets_service.h"
#include "ui_binding/assets/tests/assets_fixture.h"

namespace {

namespace fs = std::filesystem;
using ArtCore::ArtDefaultAssetsService;
using ArtCore::ArtHttpAssetsService;
using ArtCore::ArtReference;
using ArtCore::IArtAssetsService;
using assetstest::Answer;
using assetstest::Png;
using assetstest::SpriteCache;
using assetstest::TextureCache;
using corvane::testing::CannedReply;
using engine::ui::Sprite;
using engine::ui::Texture2D;

// The defaults make a good PNG answer, so a failure case has to override only the part that should
// go wrong.
CannedReply Image(std::string body, std::string type = "image/png", int status = 200) {
    CannedReply reply;
    reply.status = status;
    reply.contentType = std::move(type);
    reply.body = std::move(body);
    return reply;
}

// The standard list, with the loopback server's plain http allowed.
class ArtHttpAssetsTest : public assetstest::AssetsTest {
protected:
    // The base SetUp has to come first: it clears the tables, creates the boot and mounts the HTTP
    // route that requests of this service go through.
    void SetUp() override {
        AssetsTest::SetUp();
        ArtHttpAssetsService::Options options;
        options.allowHttp = true;
        service = std::make_shared<ArtDefaultAssetsService>(std::vector<std::shared_ptr<IArtAssetsService>>{
            std::make_shared<ArtHttpAssetsService>(options),
            std::make_shared<ArtCore::ArtAddressableAssetsService>()});
    }
    // Lets go of the service while the route, the boot and the engine still exist; the base
    // TearDown then takes those down.
    void TearDown() override {
        service.reset();
        AssetsTest::TearDown();
    }
    // Where the download of an address lies on disk: the HTTP cache folder plus the key of the
    // address. For an address without a "#" part the same key finds the texture in TextureCache.
    std::string CachedFile(const std::string& uri) const {
        return http->CachePath() + "/" + Logic::Http::Http::GetKey(uri);
    }

    std::shared_ptr<ArtDefaultAssetsService> service;
};

// Follows one texture from its download through two holders to its release, then shows that the
// file on disk outlives it.
TEST_F(ArtHttpAssetsTest, RemoteImageIsDownloadedOnceSharedByTwoViewsAndReleasedWithTheLast) {
    server.Serve("/badge.png", Image(Png()));
    const std::string uri = server.Url("/badge.png");
    auto* first = engine::GameObject::Create("first");
    auto* second = engine::GameObject::Create("second");

    auto a = Get<Texture2D>(*service, uri, first);
    ASSERT_EQ(a.error, nullptr) << a.Error();
    ASSERT_NE(a.asset, nullptr);
    EXPECT_EQ(a.asset->Width(), 2);
    // Pixels are packed with red in the top byte: 200, 10, 20, 255 from Png() gives C8, 0A, 14,
    // FF.
    EXPECT_EQ(a.asset->GetPixel(1, 1), 0xC80A14FFu);
    first->AddComponent<engine::ui::RawImage>()->SetTexture(a.asset);
    auto b = Get<Texture2D>(*service, uri, second);
    ASSERT_EQ(b.error, nullptr) << b.Error();
    second->AddComponent<engine::ui::RawImage>()->SetTexture(b.asset);

    // The second view was answered from the cache: same pointer, still one request, and one
    // reference for each view.
    EXPECT_EQ(b.asset, a.asset);
    EXPECT_EQ(server.RequestCount("/badge.png"), 1);
    EXPECT_EQ(ArtReference::RetainCount(a.asset), 2);
    EXPECT_TRUE(service->Has<Texture2D>(uri));
    // From here only a weak pointer watches the texture. With a.asset or b.asset still set, the
    // expired() check below could not come true.
    std::weak_ptr<Texture2D> texture = a.asset;
    a.asset.reset();
    b.asset.reset();

    DestroyNow(first);
    EXPECT_EQ(ArtReference::RetainCount(texture.lock()), 1);
    EXPECT_EQ(TextureCache::Instance().Count(), 1u);
    // The count goes from 1 to 0, which removes the reference entry, the cache entry and the
    // texture itself.
    DestroyNow(second);
    EXPECT_EQ(ArtReference::Count(), 0u);
    EXPECT_EQ(TextureCache::Instance().Count(), 0u);
    EXPECT_TRUE(texture.expired());
    // Has is false again although the download is still on disk, so for a remote address a file
    // alone is not enough.
    EXPECT_FALSE(service->Has<Texture2D>(uri));

    // The file stays: a later view decodes it again without a download.
    auto* third = engine::GameObject::Create("third");
    auto c = Get<Texture2D>(*service, uri, third);
    ASSERT_NE(c.asset, nullptr) << c.Error();
    EXPECT_EQ(server.RequestCount("/badge.png"), 1);
}

// Both requests are posted before a frame runs, so neither finds a cached texture. They share the
// transfer, but each decodes a texture of its own.
TEST_F(ArtHttpAssetsTest, TwoViewsAskingAtOnceShareOneDownloadAndEachKeepsItsOwnTexture) {
    CannedReply slow = Image(Png());
    // Sending 16 bytes at a time with a pause after each keeps the download open over several
    // frames, so the second request comes while the first is still under way.
    slow.chunkBytes = 16;
    slow.pauseMsPerChunk = 5;
    server.Serve("/slow.png", slow);
    const std::string uri = server.Url("/slow.png");
    auto* first = engine::GameObject::Create("first");
    auto* second = engine::GameObject::Create("second");
    std::shared_ptr<Texture2D> textures[2];
    int answers = 0;
    for (int i = 0; i < 2; ++i) {
        // Posted directly rather than through the fixture's Get, which would wait for the first
        // answer before the second request could start.
        boot->Post(service->Get<Texture2D>(
            boot->NewContext("AssetsTest"), uri,
            [&textures, &answers, i](std::shared_ptr<Texture2D> texture, std::exception_ptr) {
                // The index is captured by value because the loop variable has moved on by the
                // time the answer comes.
                textures[i] = std::move(texture);
                ++answers;
            },
            i == 0 ? first : second));
    }
    ASSERT_TRUE(Pump([&] { return answers == 2; }));
    ASSERT_NE(textures[0], nullptr);
    ASSERT_NE(textures[1], nullptr);
    EXPECT_NE(textures[0], textures[1]);
    EXPECT_EQ(server.RequestCount("/slow.png"), 1);
    // The entry keeps the one stored last; the first lives on for its own view only.
    std::shared_ptr<Texture2D> cached;
    // A null holder looks the entry up without taking a reference, so the counts stay those of the
    // two views.
    ASSERT_TRUE(TextureCache::Instance().TryGetValue(nullptr, Logic::Http::Http::GetKey(uri), cached));
    EXPECT_EQ(cached, textures[1]);
    cached.reset();
    std::weak_ptr<Texture2D> firstTexture = textures[0];
    textures[0].reset();
    textures[1].reset();
    DestroyNow(first);
    EXPECT_TRUE(firstTexture.expired());
    // The first texture's last release must not remove the entry, which by now belongs to the
    // second texture.
    EXPECT_EQ(TextureCache::Instance().Count(), 1u);
    DestroyNow(second);
    EXPECT_EQ(TextureCache::Instance().Count(), 0u);
    EXPECT_EQ(ArtReference::Count(), 0u);
}

// One view holds a sprite and two textures made from a single file, and its destruction has to
// release them all.
TEST_F(ArtHttpAssetsTest, SpriteCoversTheWholeTextureAndBothGoWithTheirView) {
    server.Serve("/icon.png", Image(Png()));
    const std::string uri = server.Url("/icon.png");
    auto* view = engine::GameObject::Create("view");
    auto sprite = Get<Sprite>(*service, uri, view);
    ASSERT_NE(sprite.asset, nullptr) << sprite.Error();
    // The rectangle is as wide as the 2 pixel picture, and the pivot of 0.5 lies at its centre.
    EXPECT_EQ(sprite.asset->GetRect().width, 2);
    EXPECT_EQ(sprite.asset->Pivot().x, 0.5f);
    // A second sprite request of the same address is the same sprite.
    auto again = Get<Sprite>(*service, uri, view);
    EXPECT_EQ(again.asset, sprite.asset);
    // A sprite request fills both caches, since the texture under the sprite gets an entry of its
    // own.
    EXPECT_EQ(TextureCache::Instance().Count(), 1u);
    EXPECT_EQ(SpriteCache::Instance().Count(), 1u);
    // Another address part after "#" is another texture from the same file.
    auto named = Get<Texture2D>(*service, uri + "#other", view);
    // The memory cache tells addresses apart by their "#" part while the download does not, so a
    // second texture is decoded and the request count stays at 1.
    ASSERT_NE(named.asset, nullptr) << named.Error();
    EXPECT_NE(named.asset, sprite.asset->Texture());
    EXPECT_EQ(server.RequestCount("/icon.png"), 1);

    sprite.asset.reset();
    again.asset.reset();
    named.asset.reset();
    DestroyNow(view);
    EXPECT_EQ(TextureCache::Instance().Count(), 0u);
    EXPECT_EQ(SpriteCache::Instance().Count(), 0u);
    EXPECT_EQ(ArtReference::Count(), 0u);
}

// One failing reply, the test name made from it and the way its error must begin.
struct BadReply {
    const char* name;
    CannedReply reply;
    const char* error;  // the start of the caller's error
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const BadReply& bad, std::ostream* out) {
    *out << bad.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class ArtHttpBadReply : public ArtHttpAssetsTest, public ::testing::WithParamInterface<BadReply> {};

// Every failure reaches the caller once, caches nothing and keeps no bad file, so a later request
// asks the server again.
TEST_P(ArtHttpBadReply, IsAnErrorToTheCallerAndTheNextRequestAsksAgain) {
    const BadReply& bad = GetParam();
    server.Serve("/bad", bad.reply);
    const std::string uri = server.Url("/bad");
    auto* view = engine::GameObject::Create("view");
    // The count must be 1 after the first attempt and 2 after the second; a remembered failure or
    // a kept file would leave it at 1.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        auto texture = Get<Texture2D>(*service, uri, view);
        EXPECT_EQ(texture.asset, nullptr);
        // rfind from position 0 can match only at the start, so this is a prefix check that leaves
        // the changing end of the message open.
        EXPECT_EQ(texture.Error().rfind(bad.error, 0), 0u) << texture.Error();
        EXPECT_EQ(server.RequestCount("/bad"), attempt);
    }
    // A sprite is built on the same texture, so it has to fail in the same way and leave no half
    // of the pair cached.
    auto sprite = Get<Sprite>(*service, uri, view);
    EXPECT_EQ(sprite.asset, nullptr);
    EXPECT_NE(sprite.error, nullptr);
    // Matters most for the corrupt image: it arrives with a good status and type and fails only
    // when decoded, so its file has to be removed afterwards.
    EXPECT_FALSE(fs::exists(CachedFile(uri)));
    EXPECT_EQ(TextureCache::Instance().Count(), 0u);
    EXPECT_EQ(ArtReference::Count(), 0u);
}

// Each case fails at a different step: the status, the content type, then the decoding.
// WrongContentType carries a good PNG, so nothing but its type can be the cause. The last argument
// turns the name into the test's suffix, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Replies, ArtHttpBadReply,
    ::testing::Values(BadReply{"NotFound", Image("gone", "text/plain", 404), "http status code: "},
                      BadReply{"WrongContentType", Image(Png(), "text/html"),
                               "invalid content type: text/html"},
                      BadReply{"CorruptImage", Image("\x89PNG\r\n\x1a\n broken", "image/png"),
                               "cannot decode the image of "}),
    [](const ::testing::TestParamInfo<BadReply>& info) { return std::string(info.param.name); });

TEST_F(ArtHttpAssetsTest, LoadDownloadsAheadWithoutATextureAndGetThenReadsTheFile) {
    server.Serve("/later.png", Image(Png()));
    const std::string uri = server.Url("/later.png");
    // An empty string means that the callback came with no error.
    EXPECT_EQ(Load<Texture2D>(*service, uri), "");
    EXPECT_TRUE(fs::exists(CachedFile(uri)));
    // Load stops at the file and decodes nothing; the Get below makes the texture from that file.
    EXPECT_EQ(TextureCache::Instance().Count(), 0u);
    auto* view = engine::GameObject::Create("view");
    auto texture = Get<Texture2D>(*service, uri, view);
    ASSERT_NE(texture.asset, nullptr) << texture.Error();
    // Cached now: loading again needs nothing.
    EXPECT_EQ(Load<Texture2D>(*service, uri), "");
    EXPECT_EQ(server.RequestCount("/later.png"), 1);
}

TEST_F(ArtHttpAssetsTest, PlainHttpIsRefusedUnlessAllowed) {
    server.Serve("/plain.png", Image(Png()));
    const std::string uri = server.Url("/plain.png");
    // Built with default options, where allowHttp is off, unlike the fixture's service.
    ArtHttpAssetsService strict;
    auto* view = engine::GameObject::Create("view");
    auto refused = Get<Texture2D>(strict, uri, view);
    EXPECT_EQ(refused.asset, nullptr);
    EXPECT_NE(refused.Error().find("not allowed"), std::string::npos) << refused.Error();
    EXPECT_NE(Load<Sprite>(strict, uri), "");
    // The refusal comes before a connection is made, for Get and Load alike, so the server saw
    // nothing.
    EXPECT_EQ(server.RequestCount("/plain.png"), 0);
}

TEST_F(ArtHttpAssetsTest, LocalFilesAreReadOnlyInsideTheGameFolders) {
    const fs::path inside = engine::AppPaths::DataPath() / "pictures" / "frame.png";
    // Red is 90 here instead of the default 200, so the pixel check below can tell that this file
    // was the one read.
    corvane::testing::WriteFile(inside, Png(90));
    corvane::testing::TempDir elsewhere("art-assets-elsewhere");
    const fs::path outside = elsewhere.Path() / "frame.png";
    corvane::testing::WriteFile(outside, Png(90));
    // A link inside the data folder to the file outside it.
    fs::create_symlink(outside, engine::AppPaths::DataPath() / "link.png");
    auto* view = engine::GameObject::Create("view");

    auto read = Get<Texture2D>(*service, "file://" + inside.string(), view);
    ASSERT_NE(read.asset, nullptr) << read.Error();
    // Shifting by 24 leaves the red byte: 0x5A0A14FF becomes 0x5A, which is 90.
    EXPECT_EQ(read.asset->GetPixel(0, 0) >> 24, 90u);
    EXPECT_TRUE(service->Has<std::string>("file://" + inside.string()));
    EXPECT_EQ(Load<Texture2D>(*service, "file://" + inside.string()), "");

    // Three ways out of the folder: a plain outside path, a link whose own path lies inside but
    // whose target does not, and ".." steps. The last file is never created, so the refusal must
    // not depend on its existence. Get, Has and Load all have to refuse.
    for (const fs::path& refused : {outside, engine::AppPaths::DataPath() / "link.png",
                                    engine::AppPaths::DataPath() / ".." / ".." / "elsewhere.png"}) {
        const std::string uri = "file://" + refused.string();
        auto answer = Get<Texture2D>(*service, uri, view);
        EXPECT_EQ(answer.asset, nullptr) << uri;
        EXPECT_NE(answer.Error().find("outside the game's folders"), std::string::npos) << answer.Error();
        EXPECT_FALSE(service->Has<Texture2D>(uri));
        EXPECT_NE(Load<Texture2D>(*service, uri), "");
    }
    // A file that is no picture is an error, and the file is left alone.
    const fs::path text = engine::AppPaths::DataPath() / "notes.png";
    // Unlike a corrupt download, which is deleted so that it can be fetched again, a local file
    // has no other source and must survive a failed decode.
    corvane::testing::WriteFile(text, "not a picture");
    EXPECT_NE(Get<Sprite>(*service, "file://" + text.string(), view).error, nullptr);
    EXPECT_TRUE(fs::exists(text));
}

TEST_F(ArtHttpAssetsTest, AddressesAndTypesTheServiceCannotServeAreErrors) {
    // The HTTP service alone, without the list around it, so the errors checked are its own.
    ArtHttpAssetsService images;
    auto* view = engine::GameObject::Create("view");
    // Schemes are case-sensitive: a capitalised one is not a remote image.
    EXPECT_FALSE(images.IsSupport<Texture2D>("HTTPS://host/a.png"));
    EXPECT_TRUE(images.IsSupport<Sprite>("jar:file:///app/a.png"));
    // Support depends on the type as well as the address: https is accepted for pictures, not for
    // strings.
    EXPECT_FALSE(images.IsSupport<std::string>("https://host/a.txt"));

    auto invalid = Get<Texture2D>(images, "ftp://host/a.png", view);
    EXPECT_EQ(invalid.Error(), "invalid http url: ftp://host/a.png");
    auto text = Get<std::string>(images, "https://host/a.txt", view);
    // Only the start is compared, because the full name of std::string differs between standard
    // libraries.
    EXPECT_EQ(text.Error().rfind("not support type: std::", 0), 0u) << text.Error();
    EXPECT_EQ(Load<Texture2D>(images, "ftp://host/a.png"), "invalid http url: ftp://host/a.png");
}

TEST_F(ArtHttpAssetsTest, AnAddressNoServiceSupportsIsAnErrorNotASilence) {
    // A list without the addressable service, so nobody takes an address that has no scheme.
    ArtDefaultAssetsService none{
        std::vector<std::shared_ptr<IArtAssetsService>>{std::make_shared<ArtHttpAssetsService>()}};
    auto* view = engine::GameObject::Create("view");
    // Get waits for the callback, so a list that returned without calling it would fail here as
    // well.
    auto answer = Get<Texture2D>(none, "Packages/p/a.png", view);
    EXPECT_EQ(answer.Error(), "not support uri: Packages/p/a.png");
    EXPECT_EQ(Load<Sprite>(none, "Packages/p/a.png"), "not support uri: Packages/p/a.png");
    EXPECT_FALSE(none.IsSupport<Texture2D>("Packages/p/a.png"));
}

}  // namespace
