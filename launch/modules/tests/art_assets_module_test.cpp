/*
 * Checks which asset services the launch module installs and that the remote image service follows
 * the AllowHttpImages setting. The helper installs the services anew, takes the composite apart
 * and returns its first entry, or null when the shape is wrong. The installed service is static,
 * so it is dropped after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/routines/ruvel_coroutine.h"
#include "launch/modules/art_assets_launch_module.h"
#include "launch/modules/tests/modules_support.h"
#include "ui_binding/assets/art_addressable_assets_service.h"
#include "ui_binding/assets/art_default_assets_service.h"
#include "ui_binding/assets/art_http_assets_service.h"
#include "ui_binding/assets/i_art_assets_service.h"

namespace {

using ArtCore::ArtAddressableAssetsService;
using ArtCore::ArtDefaultAssetsService;
using ArtCore::ArtHttpAssetsService;
using ArtCore::IArtAssetsService;

class ArtAssetsModuleTest : public modulestest::ModulesTest {
protected:
    void TearDown() override {
        // Clears what the install left behind before the base fixture takes down its own state.
        IArtAssetsService::Instance(nullptr);
        ArtAddressableAssetsService::ResetForTests();
        RuvelCoroutine::ResetForTests();
        ModulesTest::TearDown();
    }

    // The installed list: remote images first, then the catalogs.
    std::shared_ptr<ArtHttpAssetsService> InstalledImages() {
        Corvane::Launch::ArtAssetsLaunchModule::InstallAssetsService();
        auto composite = std::dynamic_pointer_cast<ArtDefaultAssetsService>(IArtAssetsService::Instance());
        if (!composite || composite->Services().size() != 2) return nullptr;
        EXPECT_NE(std::dynamic_pointer_cast<ArtAddressableAssetsService>(composite->Services()[1]), nullptr);
        return std::dynamic_pointer_cast<ArtHttpAssetsService>(composite->Services()[0]);
    }
};

TEST_F(ArtAssetsModuleTest, InstallsRemoteImagesThenCatalogsWithPlainHttpAsTheSettingsSay) {
    auto images = InstalledImages();
    ASSERT_NE(images, nullptr);
    EXPECT_FALSE(images->GetOptions().allowHttp);
    // One frame is all the catalogs get to become ready.
    engine.RunFrames(1);
    EXPECT_TRUE(ArtAddressableAssetsService::IsReady());

    // The setting takes effect at install, so the services are installed a second time to see it.
    Settings(R"({"AllowHttpImages": true})");
    images = InstalledImages();
    ASSERT_NE(images, nullptr);
    EXPECT_TRUE(images->GetOptions().allowHttp);
}

}  // namespace
