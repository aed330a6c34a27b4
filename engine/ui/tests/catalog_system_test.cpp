/*
 * Runs the content catalog system end to end against a temporary folder and a local HTTP server. A
 * typical test writes or publishes a catalog, loads it to get a locator, asks that for a location
 * by key and type, and hands the location to a load, download, instantiate or scene call. Those
 * calls return handles that finish later, and the fixture's helpers wait for them. Catalogs,
 * cached assets and reference counts are static state of ContentCatalogs, so the fixture resets it
 * around its tests. Many tests finish by checking that a failure or release left no reference,
 * file or locator behind.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

#include "engine/app_paths.h"
#include "engine/content/catalog_format.h"
#include "engine/content/content_catalogs.h"
#include "engine/game_object.h"
#include "engine/testing/content_server.h"
#include "engine/tests/test_support.h"
#include "engine/ui/audio/audio_clip.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/texture2d.h"
#include "engine/ui/view/view_asset.h"
#include "testing/files.h"
#include "testing/temp_dir.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using catalog::AssetType;
using catalog::ContentCatalogs;
using catalog::Handle;
using catalog::LocationPtr;
using catalog::LocatorPtr;
using catalog::OperationStatus;
using corvane::testing::ContentFile;
using corvane::testing::ContentServer;

// Every file below `dir`, as paths relative to it.
std::vector<std::string> FilesUnder(const fs::path& dir) {
    std::vector<std::string> out;
    // The iterator would throw on a missing folder, and a cache folder need not exist before
    // something is stored in it. No folder counts as no files.
    if (!fs::exists(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), dir).generic_string());
    }
    // Directory iteration has no fixed order, so two listings of the same files compare equal only
    // once sorted.
    std::sort(out.begin(), out.end());
    return out;
}

// A minimal PCM file: one channel, 8000 Hz, 16 bits, hence 16000 bytes a second and 2 bytes a
// frame. The four samples take 8 bytes, an even size that needs no padding, and the audio test
// below expects to find those 4 samples.
std::string Wav() {
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string data = u16(0) + u16(1000) + u16(2000) + u16(3000);
    std::string fmt = u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16);
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" +
                       u32(static_cast<std::uint32_t>(data.size())) + data;
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

// The child is inactive on purpose, so that a test can tell whether the flag survives from the
// template to the instance.
const std::string kView =
    R"({"format": 1, "root": {"name": "Panel", "active": true, "children": [{"name": "Child", "active": false}]}})";
// Two roots, of which the second leaves out "active", so a scene load has to cope with the missing
// field and keep both.
const std::string kScene =
    R"({"format": 1, "roots": [{"name": "SceneRoot", "active": true}, {"name": "Second"}]})";

// Gives each test its own data, content and catalog paths below a fresh temporary folder, so
// stored catalogs and bundles of one test cannot be found by the next.
class CatalogSystem : public EngineTest {
protected:
    void SetUp() override {
        AppPaths::SetDataPath(dir / "data");
        AppPaths::SetContentPath(dir / "content");
        // The reset also puts the shipped catalog path back to its default, so the test's own path
        // has to be set after it.
        ContentCatalogs::ResetForTests();
        ContentCatalogs::SetShippedCatalogPath(dir / "built" / "catalog.json");
    }
    // Catalog state is dropped while the test's paths still apply, which ends operations in flight
    // before the application paths go back to their defaults.
    void TearDown() override {
        ContentCatalogs::ResetForTests();
        AppPaths::SetDataPath({});
        AppPaths::SetContentPath({});
    }

    // Runs engine frames until the handle is done and reports whether that happened within the
    // limit. It does not look at success, so the two helpers below check the status themselves.
    template <class T>
    bool Finish(const Handle<T>& handle) {
        return engine.RunUntil(
            [&] {
                // Frames alone would race past before a transfer or other work outside the frame
                // loop got anywhere; the sleep gives that work real time between checks.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return handle.IsDone();
            },
            5000);
    }
    // ASSERT needs a function that returns void, and it leaves this helper rather than the test.
    // On failure the operation's own message is printed.
    template <class T>
    void ExpectSucceeded(const Handle<T>& handle) {
        ASSERT_TRUE(Finish(handle));
        ASSERT_EQ(handle.Status(), OperationStatus::Succeeded) << handle.OperationException();
    }
    // Hands back the error text so that the caller can look for the words it expects. It uses
    // EXPECT because ASSERT cannot be used in a function that returns a value. A handle that never
    // finished gives an empty text, in which a search for those words fails too.
    template <class T>
    std::string ExpectFailed(const Handle<T>& handle) {
        EXPECT_TRUE(Finish(handle));
        EXPECT_EQ(handle.Status(), OperationStatus::Failed);
        return handle.IsDone() ? handle.OperationException() : std::string();
    }

    // A shipped catalog with "base": "content" over files of the content folder.
    void WriteShipped(const std::vector<std::tuple<std::string, AssetType, std::string>>& assets) {
        // Writes each asset below content/Catalog and one catalog that lists them with paths
        // relative to its base. Each call replaces the whole catalog file, so assets of an earlier
        // call are no longer listed in it, though their files stay on disk.
        catalog::CatalogFile file;
        file.base = "content";
        for (const auto& [key, type, bytes] : assets) {
            corvane::testing::WriteFile(dir / "content" / "Catalog" / key, bytes);
            file.entries.push_back({key, type, "Catalog/" + key, "", {}, {}});
        }
        corvane::testing::WriteFile(dir / "built" / "catalog.json", catalog::WriteCatalog(file));
    }

    // Loads a catalog from a path or an address and waits for it. The result is null after a
    // failure, so callers assert on it before they look anything up.
    LocatorPtr LoadCatalog(const std::string& address) {
        auto handle = ContentCatalogs::LoadContentCatalogAsync(address, false);
        EXPECT_TRUE(Finish(handle));
        EXPECT_EQ(handle.Status(), OperationStatus::Succeeded) << handle.OperationException();
        return handle.Status() == OperationStatus::Succeeded ? handle.Result() : nullptr;
    }

    // Takes the first location that matches the key and the type. A null locator or an unknown key
    // gives null, which lets callers also use this as a test for whether a key exists.
    static LocationPtr Locate(const LocatorPtr& locator, const std::string& key, AssetType type) {
        std::vector<LocationPtr> found;
        if (!locator || !locator->Locate(key, type, found)) return nullptr;
        return found.front();
    }

    // Must stay declared before dir: members are initialized in order of declaration, and dir is a
    // reference to this object's path.
    corvane::testing::TempDir temp{"catalog-system"};
    const fs::path& dir = temp.Path();
};

// --- catalogs ---------------------------------------------------------------------------------

TEST_F(CatalogSystem, ShippedCatalogLoadsFirstAndAnswersAgain) {
    WriteShipped({{"Assets/Texts/hello.txt", AssetType::Text, "hello"}});
    auto local =
        ContentServer::WriteLocalCatalog(dir / "local", "extra", {{"Local/a.txt", AssetType::Text, "a", {}}});
    // Asked for before the shipped catalog on purpose: the checks below show that the shipped one
    // still takes the first place among the locators, whatever the order of the calls.
    auto extra = ContentCatalogs::LoadContentCatalogAsync("file://" + local.string(), false);
    auto init = ContentCatalogs::InitializeAsync();
    EXPECT_FALSE(init.IsDone());  // on a later frame
    ExpectSucceeded(init);
    ExpectSucceeded(extra);

    // The order matters to whoever searches the locators in turn, so it is compared place by place
    // and not just counted.
    auto locators = ContentCatalogs::Locators();
    ASSERT_EQ(locators.size(), 2u);
    EXPECT_EQ(locators[0], init.Result());  // the shipped one first
    EXPECT_EQ(locators[1], extra.Result());
    EXPECT_NE(locators[0]->LocatorId(), locators[1]->LocatorId());
    EXPECT_FALSE(init.IsValid());  // released automatically

    // The result of init is still read here although its handle has already been released; the
    // locator outlives the handle that delivered it.
    auto location = Locate(init.Result(), "Assets/Texts/hello.txt", AssetType::Text);
    ASSERT_TRUE(location);
    EXPECT_EQ(fs::path(location->InternalId()), dir / "content" / "Catalog" / "Assets/Texts/hello.txt");
    auto text = ContentCatalogs::LoadAssetAsync<catalog::TextAsset>(location);
    ExpectSucceeded(text);
    EXPECT_EQ(text.Result()->Text(), "hello");
    auto fromLocal = ContentCatalogs::LoadAssetAsync<catalog::TextAsset>(
        Locate(extra.Result(), "Local/a.txt", AssetType::Text));
    ExpectSucceeded(fromLocal);
    EXPECT_EQ(fromLocal.Result()->Text(), "a");

    // A second initialization succeeds with the same locator and registers nothing new, so the
    // count stays at 2.
    auto again = ContentCatalogs::InitializeAsync();
    ExpectSucceeded(again);
    EXPECT_EQ(again.Result(), init.Result());
    EXPECT_EQ(ContentCatalogs::Locators().size(), 2u);
}

// The catalog the build writes from content/: every entry loads as its type.
TEST_F(CatalogSystem, BuiltShippedCatalogLoadsEveryAsset) {
    // This drops the temporary catalog path set by SetUp. The content path must go back as well,
    // since the built catalog's entries point into the real content folder.
    ContentCatalogs::ResetForTests();  // back to the default shipped path
    AppPaths::SetContentPath({});
    if (!fs::exists(ContentCatalogs::ShippedCatalogPath()))
        GTEST_SKIP() << "the shipped catalog is not built";
    auto init = ContentCatalogs::InitializeAsync();
    ExpectSucceeded(init);
    ASSERT_FALSE(init.Result()->Keys().empty());
    for (const auto& key : init.Result()->Keys()) {
        SCOPED_TRACE(key);
        bool found = false;
        // The test does not know a key's type, so it tries them in turn and skips those the
        // locator does not have for this key. A new asset type has to be added both to this list
        // and to the switch, or a key that has just that type fails the found check.
        for (auto type : {AssetType::Sprite, AssetType::SpriteAtlas, AssetType::Text, AssetType::Settings,
                          AssetType::Audio, AssetType::View, AssetType::Scene, AssetType::Font}) {
            auto location = Locate(init.Result(), key, type);
            if (!location) continue;
            found = true;
            // The loads return handles of different types. Their common operation base lets one
            // piece of code wait, check and release after the switch.
            std::shared_ptr<catalog::OperationBase> op;
            switch (type) {
                case AssetType::Sprite:
                    op = ContentCatalogs::LoadAssetAsync<ui::Sprite>(location).Operation();
                    break;
                case AssetType::SpriteAtlas:
                    op = ContentCatalogs::LoadAssetAsync<ui::SpriteAtlas>(location).Operation();
                    break;
                case AssetType::Text:
                    op = ContentCatalogs::LoadAssetAsync<catalog::TextAsset>(location).Operation();
                    break;
                case AssetType::Settings:
                    op = ContentCatalogs::LoadAssetAsync<catalog::SettingsAsset>(location).Operation();
                    break;
                case AssetType::Audio:
                    op = ContentCatalogs::LoadAssetAsync<audio::AudioClip>(location).Operation();
                    break;
                case AssetType::View:
                    op = ContentCatalogs::LoadAssetAsync<view::ViewAsset>(location).Operation();
                    break;
                case AssetType::Scene:
                    op = ContentCatalogs::LoadAssetAsync<catalog::SceneAsset>(location).Operation();
                    break;
                case AssetType::Font:
                    op = ContentCatalogs::LoadAssetAsync<ui::Font>(location).Operation();
                    break;
            }
            op->WaitForCompletion();
            EXPECT_EQ(op->Status(), OperationStatus::Succeeded) << op->OperationException();
            // Released inside the loop, so that the count after it can be 0. A single load that
            // kept its hold would show up there.
            ContentCatalogs::ReleaseOperation(op);
        }
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(ContentCatalogs::LoadedAssetCount(), 0);
}

TEST_F(CatalogSystem, BrokenOrMissingCatalogFilesLoadNothing) {
    // Nothing has been written to the shipped path in this test, so the first load has no file to
    // read.
    auto missing = ContentCatalogs::InitializeAsync();
    EXPECT_NE(ExpectFailed(missing).find("cannot read"), std::string::npos);
    corvane::testing::WriteFile(dir / "bad.json",
                                R"({"format": 1, "entries": [{"key": "k", "type": "mesh", "path": "a"}]})");
    auto bad = ContentCatalogs::LoadContentCatalogAsync((dir / "bad.json").string(), false);
    EXPECT_NE(ExpectFailed(bad).find("unknown type \"mesh\""), std::string::npos);
    // Neither the unreadable file nor the one with an unknown type may leave a locator, not even
    // an empty one.
    EXPECT_TRUE(ContentCatalogs::Locators().empty());
}

// A link inside the catalog's folder counts as where it leads.
TEST_F(CatalogSystem, PathsLeadingOutOfTheCatalogFolderThroughLinksAreRefused) {
    // The layout has one target outside the catalog's folder and one inside it. Three links lead
    // out: through a folder, straight to a file, and by a relative path. The link "alias" stays
    // within the folder and must keep working.
    corvane::testing::WriteFile(dir / "outside" / "secret.txt", "secret");
    corvane::testing::WriteFile(dir / "local" / "inner" / "real.txt", "inner");
    fs::create_directory_symlink(dir / "outside", dir / "local" / "out");
    fs::create_symlink(dir / "outside" / "secret.txt", dir / "local" / "secret.txt");
    fs::create_symlink("../outside/secret.txt", dir / "local" / "relative.txt");
    fs::create_directory_symlink("inner", dir / "local" / "alias");
    catalog::CatalogFile file;
    // These paths look harmless as text, with no ".." in them. The refusal therefore has to come
    // from resolving the links on disk, not from checking the spelling.
    file.entries = {{"Local/through-folder-link.txt", AssetType::Text, "out/secret.txt", "", {}, {}},
                    {"Local/file-link.txt", AssetType::Text, "secret.txt", "", {}, {}},
                    {"Local/relative-link.txt", AssetType::Text, "relative.txt", "", {}, {}},
                    {"Local/inner-link.txt", AssetType::Text, "alias/real.txt", "", {}, {}}};
    corvane::testing::WriteFile(dir / "local" / "links.json", catalog::WriteCatalog(file));
    // The catalog itself loads without complaint; the links are judged when an asset is loaded,
    // which is why the errors below are read from the asset handles.
    auto locator = LoadCatalog((dir / "local" / "links.json").string());
    ASSERT_TRUE(locator);

    for (const char* key :
         {"Local/through-folder-link.txt", "Local/file-link.txt", "Local/relative-link.txt"}) {
        SCOPED_TRACE(key);
        auto text =
            ContentCatalogs::LoadAssetAsync<catalog::TextAsset>(Locate(locator, key, AssetType::Text));
        const std::string error = ExpectFailed(text);
        // The message has to name the key, so that one bad entry can be found in a catalog with
        // many.
        EXPECT_NE(error.find(key), std::string::npos) << error;
        EXPECT_NE(error.find("outside the catalog's folder"), std::string::npos) << error;
    }
    auto inner = ContentCatalogs::LoadAssetAsync<catalog::TextAsset>(
        Locate(locator, "Local/inner-link.txt", AssetType::Text));
    ExpectSucceeded(inner);
    EXPECT_EQ(inner.Result()->Text(), "inner");
    ContentCatalogs::Release(inner);
    EXPECT_EQ(ContentCatalogs::LoadedAssetCount(), 0);
}

// The key is a hash of the address with the query dropped and .json turned into .hash. Addresses
// that differ just in "?v=2" therefore share one stored copy instead of each leaving its own.
TEST_F(CatalogSystem, CatalogKeyIgnoresTheQuery) {
    EXPECT_EQ(ContentCatalogs::CatalogKey("http://h/c.json?v=2"),
              ContentCatalogs::CatalogKey("http://h/c.json"));
    EXPECT_EQ(ContentCatalogs::CatalogKey("http://h/c.json"),
              std::to_string(catalog::StringHash32("http://h/c.hash")));
}

// Adds an HTTP server of its own to each test, plus the places where a downloaded catalog is
// stored. Tests use these paths to inspect the stored copy or to plant one.
class RemoteCatalog : public CatalogSystem {
protected:
    // The stored catalog and its hash share a name made from the catalog key and differ in the
    // extension alone.
    fs::path StoredJson(const std::string& name) {
        return ContentCatalogs::CatalogCacheFolder() /
               (ContentCatalogs::CatalogKey(server.CatalogUrl(name)) + ".json");
    }
    fs::path StoredHash(const std::string& name) {
        return ContentCatalogs::CatalogCacheFolder() /
               (ContentCatalogs::CatalogKey(server.CatalogUrl(name)) + ".hash");
    }
    // Counts requests for the catalog text, not for its hash. The number stays the same when the
    // stored copy was used and grows when the text was downloaded again.
    int CatalogRequests(const std::string& name) {
        return server.Http().RequestCount(ContentServer::CatalogPath(name));
    }

    ContentServer server;
};

// Follows one catalog through its life: the first load downloads and stores it, the second finds
// the same hash and reads the stored copy, and a new publication changes the hash and forces
// another download.
TEST_F(RemoteCatalog, DownloadsStoresReusesAndDownloadsAgainOnANewHash) {
    server.Add("Packages/p/a.txt", AssetType::Text, "one");
    server.Publish("remote");
    auto first = LoadCatalog(server.CatalogUrl("remote"));
    ASSERT_TRUE(first);
    EXPECT_EQ(CatalogRequests("remote"), 1);
    // The stored hash is the SHA-256 of the catalog text exactly as served, which is what a later
    // load compares with the server's hash.
    EXPECT_EQ(corvane::testing::ReadFile(StoredHash("remote")),
              catalog::Sha256Hex(server.CatalogText("remote")));
    // The stored copy names its bundles absolutely, so it loads as a plain file too.
    auto copy = LoadCatalog(StoredJson("remote").string());
    ASSERT_TRUE(copy);
    auto copied = Locate(copy, "Packages/p/a.txt", AssetType::Text);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->Bundle()->url, server.Http().Url(server.BundlePath("Packages/p/a.txt")));

    auto second = LoadCatalog(server.CatalogUrl("remote"));
    ASSERT_TRUE(second);
    EXPECT_EQ(CatalogRequests("remote"), 1);  // same hash: the stored copy
    // Loading the same address twice gives two locators with ids of their own, even though both
    // come from the same text.
    EXPECT_NE(second->LocatorId(), first->LocatorId());
    EXPECT_TRUE(Locate(second, "Packages/p/a.txt", AssetType::Text));

    server.Add("Packages/p/b.txt", AssetType::Text, "two");
    server.Publish("remote");
    auto third = LoadCatalog(server.CatalogUrl("remote"));
    ASSERT_TRUE(third);
    EXPECT_EQ(CatalogRequests("remote"), 2);
    EXPECT_TRUE(Locate(third, "Packages/p/b.txt", AssetType::Text));
    EXPECT_EQ(corvane::testing::ReadFile(StoredHash("remote")),
              catalog::Sha256Hex(server.CatalogText("remote")));
    // Four loads succeeded: first, the stored copy opened as a file, second and third. None of
    // them replaced an earlier locator.
    EXPECT_EQ(ContentCatalogs::Locators().size(), 4u);
}

TEST_F(RemoteCatalog, RefusedDownloadsKeepTheStoredCopy) {
    server.Add("Packages/p/a.txt", AssetType::Text, "one");
    server.Publish("remote");
    ASSERT_TRUE(LoadCatalog(server.CatalogUrl("remote")));
    // Taken after one good load. Each case below must leave both files byte for byte as they are
    // and add no other file to the data folder.
    const std::string storedJson = corvane::testing::ReadFile(StoredJson("remote"));
    const std::string storedHash = corvane::testing::ReadFile(StoredHash("remote"));
    const auto cacheFiles = FilesUnder(dir / "data");

    // One bad reply: the hash and the catalog text the server sends, and a part of the message
    // that must come back.
    struct Case {
        const char* name;
        std::string hashText;
        std::string catalogText;
        const char* message;
    };
    // This catalog is valid JSON and is served with its true hash, so the missing bundle is the
    // one reason left to refuse it.
    std::string plainEntry = R"({"format": 1, "entries": [{"key": "k", "type": "text", "path": "a.txt"}]})";
    const Case cases[] = {
        {"catalog not matching its hash", std::string(64, 'f'), server.CatalogText("remote"),
         "does not match its hash"},
        {"hash text with separators", "../../../escape", server.CatalogText("remote"),
         "not plain alphanumeric"},
        {"empty hash text", "", server.CatalogText("remote"), "not plain alphanumeric"},
        {"broken catalog", catalog::Sha256Hex("{broken"), "{broken", "not valid JSON"},
        {"plain entry in a downloaded catalog", catalog::Sha256Hex(plainEntry), plainEntry,
         "must bundle every entry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        corvane::testing::CannedReply hash;
        hash.body = c.hashText;
        // Serving the path again replaces the published reply, so the next load meets the bad hash
        // and text under the address that worked before.
        server.Http().Serve(ContentServer::HashPath("remote"), hash);
        corvane::testing::CannedReply body;
        body.body = c.catalogText;
        server.Http().Serve(ContentServer::CatalogPath("remote"), body);
        auto handle = ContentCatalogs::LoadContentCatalogAsync(server.CatalogUrl("remote"), false);
        // A server that answers wrongly makes the load fail even though a usable copy is stored.
        // Falling back to that copy is for a server that does not deliver the hash, as a later
        // test shows.
        EXPECT_NE(ExpectFailed(handle).find(c.message), std::string::npos) << handle.OperationException();
        EXPECT_EQ(corvane::testing::ReadFile(StoredJson("remote")), storedJson);
        EXPECT_EQ(corvane::testing::ReadFile(StoredHash("remote")), storedHash);
        EXPECT_EQ(FilesUnder(dir / "data"), cacheFiles);
    }
    // Just the load before the loop registered a locator; the refused ones added none.
    EXPECT_EQ(ContentCatalogs::Locators().size(), 1u);
}

TEST_F(RemoteCatalog, DownloadedCatalogsNameOnlyHttpLocations) {
    // A bundle on this machine with its true size and hash: the refusal must not depend on it.
    const std::string zip = ContentServer::MakeZip({{"a.txt", "local"}});
    // The bundle really exists with the size and hash the catalog gives, so a load that did follow
    // the file address would succeed and the test would notice.
    corvane::testing::WriteFile(dir / "bundle.zip", zip);
    const std::string local = (dir / "bundle.zip").string();
    const std::string missing = (dir / "missing.zip").string();
    std::string served;
    // Publishes a catalog with one bundle at the given address, together with its matching hash,
    // and returns the catalog's address. The text also stays in served, because the stored-copy
    // part below has to write exactly the same bytes.
    auto serve = [&](const std::string& name, const std::string& url) {
        catalog::CatalogFile file;
        file.bundles.push_back({"b", url, static_cast<std::int64_t>(zip.size()), catalog::Sha256Hex(zip)});
        file.entries.push_back({"Packages/l/a.txt", AssetType::Text, "a.txt", "b", {}, {}});
        served = catalog::WriteCatalog(file);
        corvane::testing::CannedReply reply;
        reply.body = served;
        server.Http().Serve("/" + name + ".json", reply);
        reply.body = catalog::Sha256Hex(served);
        server.Http().Serve("/" + name + ".hash", reply);
        return server.Http().Url("/" + name + ".json");
    };

    struct Case {
        const char* name;
        std::string url;
    };
    // The first two differ only in whether the file exists, and their messages are compared after
    // the loop. The capitals check that the scheme is recognized whatever its case.
    const Case refused[] = {
        {"file address of a file that exists", "file://" + local},
        {"file address of a file that does not", "file://" + missing},
        {"file address in capitals", "FILE://" + local},
        {"other scheme", "ftp://127.0.0.1/bundle.zip"},
        {"packaged file address", "jar:file:///bundle.zip"},
    };
    std::vector<std::string> errors;
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const std::string address = serve("refused", c.url);
        auto handle = ContentCatalogs::LoadContentCatalogAsync(address, false);
        const std::string error = ExpectFailed(handle);
        EXPECT_NE(error.find("bundle \"b\""), std::string::npos) << error;
        EXPECT_NE(error.find("only http and https"), std::string::npos) << error;
        // Nothing about the file: neither its size nor whether it is there. (The addresses are
        // taken out first, since their digits could hold the size by chance.)
        std::string rest = error;
        // Both addresses are replaced by the same marker. Besides removing stray digits, this
        // makes the messages of different cases comparable.
        for (const std::string& known : {address, c.url}) {
            if (auto at = rest.find(known); at != std::string::npos)
                rest.replace(at, known.size(), "<address>");
        }
        EXPECT_EQ(rest.find(std::to_string(zip.size())), std::string::npos) << error;
        EXPECT_EQ(rest.find("cannot read"), std::string::npos) << error;
        errors.push_back(rest);
    }
    // With the addresses taken out, the two messages must be identical, so the error does not tell
    // whether a file exists on this machine.
    EXPECT_EQ(errors[0], errors[1]);
    EXPECT_TRUE(ContentCatalogs::Locators().empty());
    EXPECT_FALSE(fs::exists(StoredJson("refused")));

    // A stored copy is held to the same rule, though it loads from a file.
    serve("remote", "file://" + local);
    // The copy and its hash are planted by hand and agree with each other, so a mismatch cannot be
    // the reason for the refusal.
    corvane::testing::WriteFile(StoredJson("remote"), served);
    corvane::testing::WriteFile(StoredHash("remote"), catalog::Sha256Hex(served));
    corvane::testing::CannedReply gone;
    // With the hash unavailable the load turns to the stored copy. That copy names a file address
    // and is refused, so the load ends with the error about the hash file.
    gone.status = 503;
    server.Http().Serve(ContentServer::HashPath("remote"), gone);
    auto offline = ContentCatalogs::LoadContentCatalogAsync(server.CatalogUrl("remote"), false);
    EXPECT_NE(ExpectFailed(offline).find("hash file"), std::string::npos);

    // Schemes are compared without case: capitals are still downloads, never paths.
    server.Add("Packages/p/a.txt", AssetType::Text, "upper");
    server.Publish("bundles");
    std::string upper = server.Http().Url(server.BundlePath("Packages/p/a.txt"));
    // Replaces the four letters of "http" and leaves the rest of the address alone, since paths,
    // unlike schemes, may depend on case.
    upper.replace(0, 4, "HTTP");
    const std::string bundle = server.BundleBytes("Packages/p/a.txt");
    catalog::CatalogFile file;
    file.bundles.push_back(
        {"up", upper, static_cast<std::int64_t>(bundle.size()), catalog::Sha256Hex(bundle)});
    file.entries.push_back({"Packages/p/a.txt", AssetType::Text, "Packages/p/a.txt", "up", {}, {}});
    corvane::testing::CannedReply reply;
    reply.body = catalog::WriteCatalog(file);
    server.Http().Serve("/upper.json", reply);
    // The catalog text has already been served by now, so the same reply can be reused to carry
    // its hash.
    reply.body = catalog::Sha256Hex(reply.body);
    server.Http().Serve("/upper.hash", reply);
    std::string address = server.Http().Url("/upper.json");
    address.replace(0, 4, "HTTP");
    // Both the catalog and its bundle are named with a capital scheme, so the load must treat each
    // as a download for the text to arrive.
    auto locator = LoadCatalog(address);
    ASSERT_TRUE(locator);
    auto text = ContentCatalogs::LoadAssetAsync<catalog::TextAsset>(
        Locate(locator, "Packages/p/a.txt", AssetType::Text));
    ExpectSucceeded(text);
    EXPECT_EQ(text.Result()->Text(), "upper");
}

TEST_F(RemoteCatalog, UnreachableServerFallsBackToTheStoredCopyOnly) {
    // Nothing was ever published or stored under this name, so there is no copy to fall back on
    // and the missing hash is fatal.
    auto none = ContentCatalogs::LoadContentCatalogAsync(server.CatalogUrl("absent"), false);
    EXPECT_NE(ExpectFailed(none).find("hash file"), std::string::npos);

    server.Add("Packages/p/a.txt", AssetType::Text, "one");
    server.Publish("remote");
    ASSERT_TRUE(LoadCatalog(server.CatalogUrl("remote")));
    corvane::testing::CannedReply gone;
    gone.status = 503;
    // Just the hash is made unavailable. That is enough for the fallback, because a catalog load
    // needs the hash to decide whether its stored copy is current.
    server.Http().Serve(ContentServer::HashPath("remote"), gone);
    auto offline = LoadCatalog(server.CatalogUrl("remote"));
    ASSERT_TRUE(offline);
    EXPECT_TRUE(Locate(offline, "Packages/p/a.txt", AssetType::Text));
}

// --- bundles ----------------------------------------------------------------------------------

TEST_F(RemoteCatalog, DependenciesDownloadOnceAndThenLoad) {
    // Two by two pixels of four bytes each make the 16 values.
    std::string png = ui::EncodePng(2, 2, std::vector<std::uint8_t>(16, 200));
    std::string atlas =
        R"({"name": "ui", "texture": "ui.png", "sprites": [{"name": "dot", "rect": [0, 0, 1, 1]}]})";
    // Add returns what the atlas needs to name this bundle as a dependency in the next call.
    std::string shared = server.Add("Packages/p/shared.txt", AssetType::Text, "shared");
    server.Add("Packages/p/ui.spriteatlas", AssetType::SpriteAtlas, atlas, {ContentFile{"ui.png", png}},
               {shared});
    server.Add("Packages/p/icon.png", AssetType::Sprite, png);
    server.Add("Packages/p/tone.wav", AssetType::Audio, Wav());
    server.Add("Packages/p/game.settings", AssetType::Settings, R"({"lives": 5})");
    server.Publish("remote");
    auto locator = LoadCatalog(server.CatalogUrl("remote"));
    ASSERT_TRUE(locator);
    auto atlasAt = Locate(locator, "Packages/p/ui.spriteatlas", AssetType::SpriteAtlas);
    ASSERT_TRUE(atlasAt);
    // Two dependencies: the atlas's own bundle and the shared one it was published with. The
    // download size below is the sum of the same two.
    ASSERT_EQ(atlasAt->Dependencies().size(), 2u);

    auto size = ContentCatalogs::GetDownloadSizeAsync(atlasAt);
    ExpectSucceeded(size);
    EXPECT_EQ(size.Result(),
              static_cast<std::int64_t>(server.BundleBytes("Packages/p/ui.spriteatlas").size() +
                                        server.BundleBytes("Packages/p/shared.txt").size()));

    // A load fetches the bundles it still lacks before it decodes.
    auto early = ContentCatalogs::LoadAssetAsync<ui::SpriteAtlas>(atlasAt);
    // No download was asked for here; the load has to fetch both bundles by itself. They stay in
    // the cache after the release, which takes away the hold on the asset but not the files.
    ExpectSucceeded(early);
    ASSERT_TRUE(early.Result());
    EXPECT_EQ(early.Result()->Name(), "ui");
    EXPECT_EQ(ContentCatalogs::ReferenceCount(atlasAt), 1);
    ContentCatalogs::Release(early);

    // Collects a location for each key under whichever of these types it has, so the second
    // download below covers all the published bundles.
    std::vector<LocationPtr> all;
    for (const auto& key : locator->Keys()) {
        for (auto type : {AssetType::SpriteAtlas, AssetType::Text, AssetType::Sprite, AssetType::Audio,
                          AssetType::Settings}) {
            if (auto at = Locate(locator, key, type)) all.push_back(at);
        }
    }
    // The two downloads run at the same time and overlap in the atlas and shared bundles. The
    // request counts must still be 1, which covers the earlier load as well.
    auto a = ContentCatalogs::DownloadDependenciesAsync({atlasAt});
    auto b = ContentCatalogs::DownloadDependenciesAsync(all);
    ExpectSucceeded(a);
    ExpectSucceeded(b);
    EXPECT_FLOAT_EQ(a.PercentComplete(), 1.0f);
    EXPECT_EQ(server.BundleRequests("Packages/p/ui.spriteatlas"), 1);
    EXPECT_EQ(server.BundleRequests("Packages/p/shared.txt"), 1);

    auto after = ContentCatalogs::GetDownloadSizeAsync(atlasAt);
    ExpectSucceeded(after);
    // Nothing is left to fetch, so the size falls to 0, and a download of the same location is
    // done at once without a frame.
    EXPECT_EQ(after.Result(), 0);
    auto noop = ContentCatalogs::DownloadDependenciesAsync({atlasAt});
    EXPECT_TRUE(noop.IsDone());
    EXPECT_EQ(server.BundleRequests("Packages/p/ui.spriteatlas"), 1);

    auto loadedAtlas = ContentCatalogs::LoadAssetAsync<ui::SpriteAtlas>(atlasAt);
    auto sprite = ContentCatalogs::LoadAssetAsync<ui::Sprite>(
        Locate(locator, "Packages/p/icon.png", AssetType::Sprite));
    auto clip = ContentCatalogs::LoadAssetAsync<audio::AudioClip>(
        Locate(locator, "Packages/p/tone.wav", AssetType::Audio));
    auto settings = ContentCatalogs::LoadAssetAsync<catalog::SettingsAsset>(
        Locate(locator, "Packages/p/game.settings", AssetType::Settings));
    // The loads were all started before the first wait, so assets of different types are decoded
    // side by side from the bundles on disk.
    ExpectSucceeded(loadedAtlas);
    ExpectSucceeded(sprite);
    ExpectSucceeded(clip);
    ExpectSucceeded(settings);
    EXPECT_EQ(loadedAtlas.Result()->Name(), "ui");
    EXPECT_TRUE(loadedAtlas.Result()->GetSprite("dot"));
    EXPECT_EQ(sprite.Result()->Texture()->Width(), 2);
    EXPECT_EQ(clip.Result()->Samples(), 4);
    EXPECT_EQ(settings.Result()->Json(), R"({"lives": 5})");
}

TEST_F(RemoteCatalog, DownloadProgressFollowsTheTransfer) {
    server.Add("Packages/p/big.txt", AssetType::Text, std::string(200000, 'x'));
    server.Publish("remote");
    auto locator = LoadCatalog(server.CatalogUrl("remote"));
    ASSERT_TRUE(locator);
    const std::string zip = server.BundleBytes("Packages/p/big.txt");
    corvane::testing::CannedReply stalled;
    stalled.body = zip;
    // The server sends half the archive and then waits. This gives the progress a value it must
    // reach and stay at, instead of one that flies past.
    stalled.stallAfterBytes = static_cast<std::int64_t>(zip.size() / 2);
    stalled.chunkBytes = 256;
    server.Http().Serve(server.BundlePath("Packages/p/big.txt"), stalled);

    auto download =
        ContentCatalogs::DownloadDependenciesAsync({Locate(locator, "Packages/p/big.txt", AssetType::Text)});
    EXPECT_FLOAT_EQ(download.PercentComplete(), 0.0f);
    // Computed from the same whole-number half as the stall: an archive of 1001 bytes would stop
    // at 500 / 1001, not at 0.5.
    float expected = static_cast<float>(zip.size() / 2) / static_cast<float>(zip.size());
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return download.PercentComplete() >= expected;
        },
        5000));
    // Progress at the halfway point must not count as completion; the handle finishes only after
    // the stall is released.
    EXPECT_FALSE(download.IsDone());
    EXPECT_FLOAT_EQ(download.PercentComplete(), expected);
    server.Http().ReleaseStalls();
    ExpectSucceeded(download);
    EXPECT_FLOAT_EQ(download.PercentComplete(), 1.0f);
}

TEST_F(RemoteCatalog, DamagedOrHostileBundlesLeaveNothing) {
    server.Add("Packages/p/a.txt", AssetType::Text, "a");
    server.Add("Packages/p/b.txt", AssetType::Text, "b");
    server.Publish("remote");
    auto locator = LoadCatalog(server.CatalogUrl("remote"));
    ASSERT_TRUE(locator);

    // Same size, other bytes.
    std::string damaged = server.BundleBytes("Packages/p/a.txt");
    // Flipping bits in one byte keeps the size right, so nothing but the hash can reveal the
    // damage.
    damaged[damaged.size() / 2] ^= 0x5a;
    server.CorruptBundle("Packages/p/a.txt", damaged);
    auto wrongHash =
        ContentCatalogs::DownloadDependenciesAsync({Locate(locator, "Packages/p/a.txt", AssetType::Text)});
    EXPECT_NE(ExpectFailed(wrongHash).find("does not match its hash"), std::string::npos);
    // Here the archive is longer than the catalog says. The exact message is left open, as long as
    // the download fails and explains itself.
    server.CorruptBundle("Packages/p/b.txt", server.BundleBytes("Packages/p/b.txt") + "tail");
    auto tooLong =
        ContentCatalogs::DownloadDependenciesAsync({Locate(locator, "Packages/p/b.txt", AssetType::Text)});
    EXPECT_FALSE(ExpectFailed(tooLong).empty());
    // Checked after both failures: neither a partial download nor an unpacked file may remain, or
    // a later load could take it for a finished bundle.
    EXPECT_TRUE(FilesUnder(ContentCatalogs::BundleCacheFolder()).empty());

    // A well-formed archive (true size and hash) with an entry that climbs out.
    for (const std::string evil :
         {"../escape.txt", "../../escape.txt", "/tmp/escape-abs.txt", "a/../../escape.txt"}) {
        SCOPED_TRACE(evil);
        // The size and hash given below are those of this archive, so it passes both checks and
        // the entry names must be judged on their own. The last name climbs as well: "a/.."
        // cancels out and the second ".." leaves the folder.
        std::string zip = ContentServer::MakeZip({{"ok.txt", "fine"}, {evil, "evil"}});
        catalog::CatalogFile file;
        file.bundles.push_back(
            {"evil", "evil.zip", static_cast<std::int64_t>(zip.size()), catalog::Sha256Hex(zip)});
        file.entries.push_back({"Packages/e/ok.txt", AssetType::Text, "ok.txt", "evil", {}, {}});
        std::string text = catalog::WriteCatalog(file);
        corvane::testing::CannedReply reply;
        reply.body = zip;
        server.Http().Serve("/evil.zip", reply);
        reply.body = text;
        server.Http().Serve("/evil.json", reply);
        reply.body = catalog::Sha256Hex(text);
        server.Http().Serve("/evil.hash", reply);
        auto evilLocator = LoadCatalog(server.Http().Url("/evil.json"));
        ASSERT_TRUE(evilLocator);
        // The location asked for is the harmless ok.txt. One bad name still refuses the whole
        // bundle, and the good entry is not kept either.
        auto download = ContentCatalogs::DownloadDependenciesAsync(
            {Locate(evilLocator, "Packages/e/ok.txt", AssetType::Text)});
        EXPECT_NE(ExpectFailed(download).find("unsafe entry name"), std::string::npos);
        EXPECT_TRUE(FilesUnder(ContentCatalogs::BundleCacheFolder()).empty());
    }
    // An empty cache folder does not prove that nothing was written elsewhere, so the places above
    // it and the absolute path are checked too.
    EXPECT_FALSE(fs::exists(ContentCatalogs::BundleCacheFolder().parent_path() / "escape.txt"));
    EXPECT_FALSE(fs::exists(ContentCatalogs::BundleCacheFolder().parent_path().parent_path() / "escape.txt"));
    EXPECT_FALSE(fs::exists("/tmp/escape-abs.txt"));
}

// --- loaded assets ----------------------------------------------------------------------------

TEST_F(CatalogSystem, CallersOfOneLocationShareOneAssetUntilReleased) {
    WriteShipped({{"Assets/a.txt", AssetType::Text, "shared"}});
    auto init = ContentCatalogs::InitializeAsync();
    ExpectSucceeded(init);
    auto location = Locate(init.Result(), "Assets/a.txt", AssetType::Text);
    // The second request is made before the first has finished, so it has to join the load in
    // progress; the third comes afterwards and takes the cached asset. All three yield the same
    // object, with three references to one loaded asset.
    auto first = ContentCatalogs::LoadAssetAsync<catalog::TextAsset>(location);
    auto second = ContentCatalogs::LoadAssetAsync<catalog::TextAsset>(location);
    ExpectSucceeded(first);
    ExpectSucceeded(second);
    EXPECT_EQ(first.Result(), second.Result());
    auto third = ContentCatalogs::LoadAssetAsync<catalog::TextAsset>(location);  // from the cache
    ExpectSucceeded(third);
    EXPECT_EQ(third.Result(), first.Result());
    EXPECT_EQ(ContentCatalogs::ReferenceCount(location), 3);
    EXPECT_EQ(ContentCatalogs::LoadedAssetCount(), 1);

    ContentCatalogs::Release(first);
    // A second release of the same handle must not take away a reference that belongs to another
    // caller, so the count goes from 3 to 2 and no further.
    ContentCatalogs::Release(first);  // once only
    EXPECT_EQ(ContentCatalogs::ReferenceCount(location), 2);
    EXPECT_FALSE(first.IsValid());
    ContentCatalogs::Release(second);
    ContentCatalogs::Release(third);
    EXPECT_EQ(ContentCatalogs::ReferenceCount(location), 0);
    EXPECT_EQ(ContentCatalogs::LoadedAssetCount(), 0);

    // With the count back at 0 the asset was dropped from the cache, so this load reads the file
    // again and produces a different object.
    auto fresh = ContentCatalogs::LoadAssetAsync<catalog::TextAsset>(location);
    ExpectSucceeded(fresh);
    EXPECT_NE(fresh.Result(), first.Result());  // forgotten, so made anew

    // Released before it completed: it holds nothing afterwards.
    auto dropped = ContentCatalogs::LoadAssetAsync<catalog::TextAsset>(location);
    // Giving up a handle early does not cancel the load, which still reports success. The count of
    // 1 afterwards belongs to fresh alone.
    ContentCatalogs::Release(dropped);
    ExpectSucceeded(dropped);
    EXPECT_EQ(ContentCatalogs::ReferenceCount(location), 1);
}

TEST_F(CatalogSystem, FailedLoadsHoldNothing) {
    WriteShipped({{"Assets/bad.settings", AssetType::Settings, "[1, 2]"},
                  {"Assets/bad.png", AssetType::Sprite, "not a png"},
                  {"Assets/bad.view", AssetType::View, "{\"format\": 1}"},
                  {"Assets/a.txt", AssetType::Text, "x"}});
    auto init = ContentCatalogs::InitializeAsync();
    ExpectSucceeded(init);
    // Removed after the catalog was loaded, so the location is still found and the error comes
    // from reading the file.
    fs::remove(dir / "content" / "Catalog" / "Assets/a.txt");
    auto settings = ContentCatalogs::LoadAssetAsync<catalog::SettingsAsset>(
        Locate(init.Result(), "Assets/bad.settings", AssetType::Settings));
    // The text "[1, 2]" is valid JSON, so this is refused for its shape: settings must be an
    // object at the top level.
    EXPECT_NE(ExpectFailed(settings).find("not a JSON object"), std::string::npos);
    auto sprite = ContentCatalogs::LoadAssetAsync<ui::Sprite>(
        Locate(init.Result(), "Assets/bad.png", AssetType::Sprite));
    EXPECT_NE(ExpectFailed(sprite).find("Assets/bad.png"), std::string::npos);
    auto view = ContentCatalogs::LoadAssetAsync<view::ViewAsset>(
        Locate(init.Result(), "Assets/bad.view", AssetType::View));
    ExpectFailed(view);
    auto gone = ContentCatalogs::LoadAssetAsync<catalog::TextAsset>(
        Locate(init.Result(), "Assets/a.txt", AssetType::Text));
    EXPECT_NE(ExpectFailed(gone).find("cannot read"), std::string::npos);
    // The file is gone as well, yet the message is about the type. The type is therefore compared
    // before the file is read.
    auto wrongType = ContentCatalogs::LoadAssetAsync<audio::AudioClip>(
        Locate(init.Result(), "Assets/a.txt", AssetType::Text));
    EXPECT_NE(ExpectFailed(wrongType).find("not a audio asset"), std::string::npos);
    EXPECT_EQ(ContentCatalogs::LoadedAssetCount(), 0);
}

TEST_F(CatalogSystem, InstancesAreTrackedUntilReleased) {
    WriteShipped({{"Assets/Views/Panel.view", AssetType::View, kView}});
    auto init = ContentCatalogs::InitializeAsync();
    ExpectSucceeded(init);
    auto location = Locate(init.Result(), "Assets/Views/Panel.view", AssetType::View);
    GameObject* parent = GameObject::Create("Parent");
    // Both instances come from one shared template, but each is an object of its own and holds its
    // own reference, hence the count of 2 below.
    auto made = ContentCatalogs::InstantiateAsync(location, parent);
    auto other = ContentCatalogs::InstantiateAsync(location, parent);
    ExpectSucceeded(made);
    ExpectSucceeded(other);
    GameObject* instance = made.Result();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->Name(), "Panel");
    EXPECT_EQ(instance->Parent(), parent);
    ASSERT_EQ(instance->ChildCount(), 1u);
    // The template's inactive flag has to reach the copy.
    EXPECT_FALSE(instance->Child(0)->ActiveSelf());
    EXPECT_NE(other.Result(), instance);
    EXPECT_EQ(ContentCatalogs::ReferenceCount(location), 2);

    // An object the catalogs did not make is reported with false and left alone, not destroyed.
    EXPECT_FALSE(ContentCatalogs::ReleaseInstance(parent));  // not ours
    EXPECT_FALSE(parent->DestroyPending());
    EXPECT_TRUE(ContentCatalogs::ReleaseInstance(instance));
    EXPECT_TRUE(instance->DestroyPending());
    // The first release ended the tracking at once, although the object is still there with its
    // destruction pending. A second one finds nothing and must not lower the count again.
    EXPECT_FALSE(ContentCatalogs::ReleaseInstance(instance));
    EXPECT_EQ(ContentCatalogs::ReferenceCount(location), 1);
    // Destruction takes effect with the frame; after it, the other instance is the parent's one
    // remaining child.
    engine.RunFrames(1);
    EXPECT_EQ(parent->ChildCount(), 1u);

    // Destroyed some other way: the hold goes with the next sweep, and the address is not ours.
    GameObject* second = other.Result();
    // Destroyed without ReleaseInstance, so its reference can go only when the catalogs notice
    // that the object is gone.
    Object::Destroy(second);
    engine.RunFrames(1);
    auto untracked = ContentCatalogs::InstantiateAsync(location, nullptr, false, false);
    ExpectSucceeded(untracked);
    EXPECT_FALSE(ContentCatalogs::ReleaseInstance(untracked.Result()));
    // Zero covers both cases: the sweep dropped the hold of the destroyed instance, and the
    // untracked one left none behind.
    EXPECT_EQ(ContentCatalogs::ReferenceCount(location), 0);

    // A template that cannot be made fails and holds nothing.
    WriteShipped(
        {{"Assets/Views/Bad.view", AssetType::View,
          R"({"format": 1, "root": {"name": "Bad", "components": [{"type": "NoSuchComponent"}]}})"}});
    // WriteShipped has replaced the file, but the catalogs are already initialized, so the new
    // content is loaded by path as a further catalog. Locations from the first one stay usable.
    auto badCatalog =
        ContentCatalogs::LoadContentCatalogAsync((dir / "built" / "catalog.json").string(), false);
    ExpectSucceeded(badCatalog);
    auto badLocation = Locate(badCatalog.Result(), "Assets/Views/Bad.view", AssetType::View);
    auto bad = ContentCatalogs::InstantiateAsync(badLocation, parent);
    EXPECT_NE(ExpectFailed(bad).find("NoSuchComponent"), std::string::npos);
    EXPECT_EQ(ContentCatalogs::ReferenceCount(badLocation), 0);
    // The object for "Bad" must not stay under the parent when one of its components cannot be
    // made.
    EXPECT_EQ(parent->ChildCount(), 0u);  // nothing half made

    auto destroyedParent = GameObject::Create("Doomed");
    auto late = ContentCatalogs::InstantiateAsync(location, destroyedParent);
    // The parent goes away between the call and its completion. The operation has to look at the
    // parent again when it finishes, fail, and give back its reference.
    Object::Destroy(destroyedParent);
    EXPECT_NE(ExpectFailed(late).find("destroyed"), std::string::npos);
    EXPECT_EQ(ContentCatalogs::ReferenceCount(location), 0);
}

TEST_F(CatalogSystem, ScenesLoadAdditivelyAndSingly) {
    WriteShipped({{"Assets/Scenes/Main.scene", AssetType::Scene, kScene}});
    auto init = ContentCatalogs::InitializeAsync();
    ExpectSucceeded(init);
    auto location = Locate(init.Result(), "Assets/Scenes/Main.scene", AssetType::Scene);
    ASSERT_TRUE(location);
    // The engine may already hold scenes, so the additive load is measured against this count and
    // not against a fixed number.
    std::size_t before = engine.Scenes().SceneCount();

    auto additive = ContentCatalogs::LoadSceneAsync(location, LoadSceneMode::Additive);
    ExpectSucceeded(additive);
    ASSERT_TRUE(additive.Result().scene);
    EXPECT_EQ(additive.Result().name, "Assets/Scenes/Main.scene");
    EXPECT_TRUE(additive.Result().scene->FindRoot("SceneRoot"));
    EXPECT_TRUE(additive.Result().scene->FindRoot("Second"));
    EXPECT_EQ(engine.Scenes().SceneCount(), before + 1);

    // A single load unloads the others, including the additive scene just made from the same
    // asset. One scene remains, it is the active one, and it has both roots.
    auto single = ContentCatalogs::LoadSceneAsync(location, LoadSceneMode::Single);
    ExpectSucceeded(single);
    EXPECT_EQ(engine.Scenes().SceneCount(), 1u);
    EXPECT_EQ(engine.Scenes().ActiveScene(), single.Result().scene);
    EXPECT_EQ(single.Result().scene->RootCount(), 2u);

    // A null location, which is what Locate returns for an unknown key, has to end in a failed
    // handle rather than a crash.
    auto view = ContentCatalogs::LoadSceneAsync(nullptr, LoadSceneMode::Additive);
    ExpectFailed(view);
}

// The three waits run the whole chain of catalog, bundle and asset without a single engine frame.
// An operation that could move on only from the frame update would hang here.
TEST_F(RemoteCatalog, WaitForCompletionNeedsNoFrames) {
    server.Add("Packages/p/a.txt", AssetType::Text, "blocking");
    server.Publish("remote");
    auto load = ContentCatalogs::LoadContentCatalogAsync(server.CatalogUrl("remote"), false);
    load.WaitForCompletion();
    ASSERT_EQ(load.Status(), OperationStatus::Succeeded) << load.OperationException();
    auto location = Locate(load.Result(), "Packages/p/a.txt", AssetType::Text);
    auto download = ContentCatalogs::DownloadDependenciesAsync({location});
    download.WaitForCompletion();
    ASSERT_EQ(download.Status(), OperationStatus::Succeeded) << download.OperationException();
    auto text = ContentCatalogs::LoadAssetAsync<catalog::TextAsset>(location);
    text.WaitForCompletion();
    ASSERT_EQ(text.Status(), OperationStatus::Succeeded) << text.OperationException();
    EXPECT_EQ(text.Result()->Text(), "blocking");

    // A routine waits through Wait().
    bool loaded = false;
    auto again = ContentCatalogs::LoadAssetAsync<catalog::TextAsset>(location);
    // The coroutine reaches again and loaded through this lambda object, so the lambda has to be a
    // named local that lives until the routine has finished; a temporary would be gone after the
    // first suspension.
    auto routine = [&]() -> Routine {
        co_yield again.Wait();
        loaded = again.Status() == OperationStatus::Succeeded;
    };
    MakeHost()->StartRoutine(routine());
    // A routine that is never resumed would leave loaded false, so the wait is bounded and the
    // test fails instead of running on.
    ASSERT_TRUE(engine.RunUntil([&] { return loaded; }, 10));
}

TEST_F(RemoteCatalog, ResetEndsOperationsInFlight) {
    server.Add("Packages/p/a.txt", AssetType::Text, "a");
    server.Publish("remote");
    auto locator = LoadCatalog(server.CatalogUrl("remote"));
    ASSERT_TRUE(locator);
    auto location = Locate(locator, "Packages/p/a.txt", AssetType::Text);
    bool called = false;
    auto load = ContentCatalogs::LoadAssetAsync<catalog::TextAsset>(location);
    // The callback refers to a local variable. The checks below show that a reset drops it for
    // good, and does not merely put it off to a later frame.
    load.Completed([&](const auto&) { called = true; });
    corvane::testing::CannedReply stalled;
    stalled.body = "0123";
    // The reply stalls before its first byte, so the catalog load is certain to be waiting for the
    // network when the reset comes.
    stalled.stallAfterBytes = 0;
    server.Http().Serve("/stalled.hash", stalled);
    auto catalogLoad = ContentCatalogs::LoadContentCatalogAsync(server.Http().Url("/stalled.json"), false);
    // One operation is waiting for a frame and the other for the server. Both must end as failed
    // at once, so that code holding the handles does not wait forever.
    ContentCatalogs::ResetForTests();
    EXPECT_EQ(load.Status(), OperationStatus::Failed);
    EXPECT_EQ(catalogLoad.Status(), OperationStatus::Failed);
    EXPECT_FALSE(called);
    // Frames are run because work queued before the reset could otherwise still complete the load
    // and call back.
    engine.RunFrames(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(ContentCatalogs::Locators().empty());
}

// Works on bare operations without the fixture, the engine or files, completing them by hand to
// see how a converted handle follows its source.
TEST(CatalogOperation, ConvertCompletesAndReleasesItsSource) {
    auto source = std::make_shared<catalog::Operation<int>>();
    int released = 0;
    source->onRelease = [&] { ++released; };
    Handle<int> from(source);
    auto converted = Handle<std::string>::Convert(from, [](int v) { return std::to_string(v * 2); });
    EXPECT_FALSE(converted.IsDone());
    // No frame runs in this test, so the converted handle has to finish inside this call: 21 goes
    // through the conversion and comes out as "42".
    source->Succeed(21);
    ASSERT_EQ(converted.Status(), OperationStatus::Succeeded);
    EXPECT_EQ(converted.Result(), "42");
    // Releasing the converted handle passes on to the source exactly once, however often it is
    // repeated, and the original handle becomes invalid with it.
    ContentCatalogs::Release(converted);
    ContentCatalogs::Release(converted);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(from.IsValid());

    auto failing = std::make_shared<catalog::Operation<int>>();
    auto failed = Handle<std::string>::Convert(Handle<int>(failing), [](int v) { return std::to_string(v); });
    // A failure skips the conversion function and carries the message over unchanged.
    failing->Fail("boom");
    EXPECT_EQ(failed.Status(), OperationStatus::Failed);
    EXPECT_EQ(failed.OperationException(), "boom");
    // An empty handle has no operation that could ever complete, so converting it gives a handle
    // that has already failed instead of one that stays pending.
    EXPECT_EQ(Handle<std::string>::Convert(Handle<int>(), [](int v) { return std::to_string(v); }).Status(),
              OperationStatus::Failed);
}

}  // namespace
}  // namespace engine::testing
