/*
 * Tests how loaders turn a file into an asset, mostly with audio files whose result type is Clip.
 * Each test writes small files, registers a loader where it needs one, starts loads through
 * ContentCatalogs and completes them by WaitForCompletion or by running a frame. It then checks
 * the status, the result or the error text. The last two tests use DecodeThreads to see which
 * thread ran a decode. The fixture resets ContentCatalogs around each test, so the order of the
 * tests should not matter.
 */
#include "engine/content/asset_loaders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/content/content_catalogs.h"
#include "engine/tests/test_support.h"
#include "engine/thread_pool.h"
#include "testing/files.h"
#include "testing/temp_dir.h"

// A type of a layer above, mapped to the catalog system's audio type as the UI maps its own.
namespace engine::testing {
namespace {
// Its fields copy what the loader was handed, so a test can compare them after the load. In the
// file loader test, bytes holds the path instead of the content.
struct Clip {
    std::string key, name, bytes;
};
}  // namespace
}  // namespace engine::testing

namespace engine::catalog {
// Must stand before the first use with Clip, since a specialization has to be declared before
// anything would instantiate the primary template for that type.
template <>
constexpr AssetType AssetTypeOf<engine::testing::Clip>() {
    return AssetType::Audio;
}
}  // namespace engine::catalog

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using catalog::AssetFile;
using catalog::AssetLoader;
using catalog::AssetLoaders;
using catalog::AssetType;
using catalog::ContentCatalogs;
using catalog::LocationPtr;
using catalog::OperationStatus;
using catalog::ResourceLocation;

class AssetLoading : public EngineTest {
protected:
    void SetUp() override { ContentCatalogs::ResetForTests(); }
    void TearDown() override { ContentCatalogs::ResetForTests(); }
    // A location made by hand: its file is read where it is.
    LocationPtr FileOf(const std::string& key, AssetType type, const std::string& bytes) {
        // Only the last part of the key names the file: "Sounds/Tap.wav" is written as Tap.wav
        // directly in the temporary directory, while the location keeps the full key. Keys used
        // together in a test therefore need different last parts.
        auto file = dir / fs::path(key).filename();
        corvane::testing::WriteFile(file, bytes);
        return std::make_shared<ResourceLocation>(key, type, file.string(), nullptr,
                                                  std::vector<std::shared_ptr<const catalog::BundleInfo>>{},
                                                  "test");
    }
    // Declared before dir, which is taken from it: members are initialised in the order of their
    // declaration.
    corvane::testing::TempDir temp{"asset-loaders"};
    const fs::path& dir = temp.Path();
};

TEST_F(AssetLoading, ARegisteredDecoderMakesTheAssetFromTheFilesBytes) {
    AssetLoaders::Register(AssetType::Audio, AssetLoader::OfBytes([](const AssetFile& in, std::string bytes) {
                               return std::make_shared<Clip>(Clip{in.key, in.name, std::move(bytes)});
                           }));
    auto load = ContentCatalogs::LoadAssetAsync<Clip>(FileOf("Sounds/Tap.wav", AssetType::Audio, "RIFF"));
    load.WaitForCompletion();
    ASSERT_EQ(load.Status(), OperationStatus::Succeeded) << load.OperationException();
    EXPECT_EQ(load.Result()->key, "Sounds/Tap.wav");
    // The name is the last part of the key without its extension.
    EXPECT_EQ(load.Result()->name, "Tap");
    EXPECT_EQ(load.Result()->bytes, "RIFF");
    ContentCatalogs::Release(load);
}

TEST_F(AssetLoading, AFileLoaderGetsThePathAndTheLastRegistrationWins) {
    // This loader would give an empty Clip, so a path in the result's bytes shows that the second
    // registration replaced it.
    AssetLoaders::Register(AssetType::Audio, AssetLoader::OfBytes([](const AssetFile&, std::string) {
                               return std::make_shared<Clip>();
                           }));
    AssetLoaders::Register(AssetType::Audio, AssetLoader::OfFile([](const AssetFile& in) {
                               return std::make_shared<Clip>(Clip{in.key, in.name, in.file.string()});
                           }));
    auto location = FileOf("Sounds/Tap.wav", AssetType::Audio, "RIFF");
    auto load = ContentCatalogs::LoadAssetAsync<Clip>(location);
    load.WaitForCompletion();
    ASSERT_EQ(load.Status(), OperationStatus::Succeeded) << load.OperationException();
    // The loader receives the canonical path, while the location keeps the path as the fixture
    // built it. The two can differ as text, for example when the temporary directory is reached
    // through a symbolic link.
    EXPECT_EQ(fs::path(load.Result()->bytes), fs::weakly_canonical(location->InternalId()));
    ContentCatalogs::Release(load);
}

TEST_F(AssetLoading, ALoaderThatThrowsFailsTheLoadNamingTheKeyAndHoldsNothing) {
    // The return type is written out because a body that only throws would be deduced as void.
    AssetLoaders::Register(AssetType::Audio,
                           AssetLoader::OfBytes([](const AssetFile&, std::string) -> std::shared_ptr<void> {
                               throw std::runtime_error("not a WAV file");
                           }));
    auto load = ContentCatalogs::LoadAssetAsync<Clip>(FileOf("Sounds/Bad.wav", AssetType::Audio, "junk"));
    load.WaitForCompletion();
    EXPECT_EQ(load.Status(), OperationStatus::Failed);
    EXPECT_NE(load.OperationException().find("\"Sounds/Bad.wav\""), std::string::npos)
        << load.OperationException();
    EXPECT_NE(load.OperationException().find("not a WAV file"), std::string::npos);
    // The failed load was not released, so this shows that a failure leaves no hold behind without
    // the caller's help.
    EXPECT_EQ(ContentCatalogs::LoadedAssetCount(), 0);
}

TEST_F(AssetLoading, TextLoadsWithoutLoadersAndATypeWithoutOneFails) {
    auto text = ContentCatalogs::LoadAssetAsync<catalog::TextAsset>(
        FileOf("Notes/Readme.txt", AssetType::Text, "hi"));
    text.WaitForCompletion();
    ASSERT_EQ(text.Status(), OperationStatus::Succeeded) << text.OperationException();
    EXPECT_EQ(text.Result()->Text(), "hi");
    EXPECT_EQ(text.Result()->Name(), "Readme");
    ContentCatalogs::Release(text);

    // Started without a C++ type, so the asset type can come only from the location.
    auto view = ContentCatalogs::LoadAnyAssetAsync(FileOf("Views/Panel.view", AssetType::View, "{}"));
    view.WaitForCompletion();
    EXPECT_EQ(view.Status(), OperationStatus::Failed);
    EXPECT_NE(view.OperationException().find("no loader for view assets"), std::string::npos)
        << view.OperationException();
}

// Records where each decode ran; "junk" is not a clip.
struct DecodeThreads {
    // Guards ran, as several pool threads may decode at the same time.
    std::mutex mutex;
    std::vector<std::thread::id> ran;
    std::atomic<int> count{0};

    // The registered loader keeps a pointer to this object, which must therefore outlive the
    // decodes.
    void RegisterAnyThreadClips() {
        AssetLoaders::Register(
            AssetType::Audio, AssetLoader::OfBytesOnAnyThread([this](const AssetFile& in, std::string bytes) {
                {
                    std::lock_guard lock(mutex);
                    ran.push_back(std::this_thread::get_id());
                }
                // Raised after the push, so once WaitFor has seen three decodes, ran holds their
                // three ids. It also comes before the throw, so a decode that fails is counted
                // like the others.
                ++count;
                if (bytes == "junk") throw std::runtime_error("not a WAV file");
                return std::make_shared<Clip>(Clip{in.key, in.name, std::move(bytes)});
            }));
    }
    // Gives up after 10 seconds and returns false, so a decoder that does not run fails the test
    // instead of hanging it.
    bool WaitFor(int decodes) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (count < decodes && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return count >= decodes;
    }
};

TEST_F(AssetLoading, AnAnyThreadDecoderRunsOffTheMainThreadAndItsLoadsEndAtTheNextFrame) {
    DecodeThreads decodes;
    decodes.RegisterAnyThreadClips();
    auto tap = ContentCatalogs::LoadAssetAsync<Clip>(FileOf("Sounds/Tap.wav", AssetType::Audio, "RIFF"));
    auto pop = ContentCatalogs::LoadAssetAsync<Clip>(FileOf("Sounds/Pop.wav", AssetType::Audio, "RIFF2"));
    auto bad = ContentCatalogs::LoadAssetAsync<Clip>(FileOf("Sounds/Bad.wav", AssetType::Audio, "junk"));
    ASSERT_TRUE(decodes.WaitFor(3));
    // Decoded already, yet handed over where a main-thread decode would be: at the next frame.
    EXPECT_EQ(tap.Status(), OperationStatus::None);
    EXPECT_EQ(bad.Status(), OperationStatus::None);
    engine.RunFrames(1);
    ASSERT_EQ(tap.Status(), OperationStatus::Succeeded) << tap.OperationException();
    ASSERT_EQ(pop.Status(), OperationStatus::Succeeded) << pop.OperationException();
    EXPECT_EQ(tap.Result()->bytes, "RIFF");
    EXPECT_EQ(pop.Result()->name, "Pop");
    EXPECT_EQ(bad.Status(), OperationStatus::Failed);
    EXPECT_NE(bad.OperationException().find("\"Sounds/Bad.wav\""), std::string::npos)
        << bad.OperationException();
    EXPECT_NE(bad.OperationException().find("not a WAV file"), std::string::npos);
    // The test runs a frame rather than calling WaitForCompletion, because a wait may decode on
    // the calling thread and would spoil this check.
    for (auto id : decodes.ran) EXPECT_NE(id, std::this_thread::get_id());
    ContentCatalogs::Release(tap);
    ContentCatalogs::Release(pop);
    EXPECT_EQ(ContentCatalogs::LoadedAssetCount(), 0);
}

TEST_F(AssetLoading, AWaitWithEveryPoolThreadBusyDecodesOnTheMainThread) {
    DecodeThreads decodes;
    decodes.RegisterAnyThreadClips();
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::atomic<std::size_t> blocked{0};
    // One blocking task for each pool thread: with 8 threads, 8 tasks sleep on the condition
    // variable. The loop after this one waits until all of them have started, as a thread still
    // free could take the decode and make the test pass or fail by chance.
    for (std::size_t i = 0; i < ThreadPool::ThreadCount(); ++i)
        ThreadPool::Run([&] {
            ++blocked;
            std::unique_lock lock(mutex);
            released.wait(lock, [&] { return release; });
        });
    while (blocked < ThreadPool::ThreadCount()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    auto tap = ContentCatalogs::LoadAssetAsync<Clip>(FileOf("Sounds/Tap.wav", AssetType::Audio, "RIFF"));
    // No pool thread can run the decoder now, so this ends in success only if the wait runs it
    // itself.
    tap.WaitForCompletion();
    ASSERT_EQ(tap.Status(), OperationStatus::Succeeded) << tap.OperationException();
    ASSERT_EQ(decodes.ran.size(), 1u);
    EXPECT_EQ(decodes.ran.front(), std::this_thread::get_id());
    {
        // Set under the mutex, so a task that has just tested the flag but is not yet asleep
        // cannot miss the notification.
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    // The pool's own turn at the same decode finds it taken and does nothing.
    ThreadPool::WaitIdle(std::chrono::seconds(10));
    // Checked after the wait for the pool, since a second decode there would have raised the count
    // to 2.
    EXPECT_EQ(decodes.count, 1);
    ContentCatalogs::Release(tap);
}
}  // namespace
}  // namespace engine::testing
