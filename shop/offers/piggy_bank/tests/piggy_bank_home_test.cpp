/*
 * Runs OpenHome as a coroutine, once without the Home asset and once with it, and checks that the
 * Complete callback runs exactly once in both. The fixture collects log lines, so a failed opening
 * can be told from a popup that opened and ended. Completion is counted through a reference to a
 * local of the test, which is why the tests pump frames before they return.
 */
#include "shop/offers/piggy_bank/piggy_bank_home.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "core/routines/ruvel_coroutine.h"
#include "modules/app/launch/zur_helper.h"
#include "testing/log/log_recorder.h"
#include "ui_binding/views/tests/views_fixture.h"

namespace {

using ZurActivityPiggyBank::HomePopupData;

constexpr const char* kHome = "Packages/zur.activity.piggy.bank/Assets/Zur/Home.prefab";

// The popup's openers on a catalog with or without the "Home" asset; the packaged default config
// has no tables, so its bank is closed.
class PiggyBankHomeTest : public viewstest::ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        ZurActivityPiggyBank::RegisterPiggyBankComponents();
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
    }
    // Counts fatal lines with this message; the bool result of each test adds 0 or 1.
    int NotOpened() const {
        int n = 0;
        for (const auto& line : lines)
            n += line.fatal && line.msg.find("PiggyBank Home did not open") != std::string::npos;
        return n;
    }
    std::vector<corvane::testing::ContentServer::LocalAsset> MoreAssets() override {
        if (!withHome) return {};
        return {{kHome, engine::catalog::AssetType::View,
                 R"({"format": 1, "root": {"name": "Home", "components": [{"type": "HomeLogicScript"}]}})",
                 ""}};
    }
    bool withHome = false;
    std::vector<corvane::testing::LoggedLine> lines;
};

class PiggyBankHomeWithAsset : public PiggyBankHomeTest {
protected:
    void SetUp() override {
        // Set ahead of the base set-up, so the asset is listed whenever that set-up asks for it.
        withHome = true;
        PiggyBankHomeTest::SetUp();
    }
};

void OpenAndCount(PiggyBankHomeTest& test, int& completed) {
    HomePopupData data;
    data.AutoPopup = true;
    data.Complete = [&completed] { ++completed; };
    RuvelCoroutine::StartCoroutine(ZurActivityPiggyBank::OpenHome(std::move(data), true));
    (void)test;
}

TEST_F(PiggyBankHomeTest, AFlowItemWhoseHomeAssetCannotOpenCompletesOnce) {
    int completed = 0;
    OpenAndCount(*this, completed);
    EXPECT_TRUE(Pump([&] { return completed > 0; }, 600));
    // Sixty more pumps give a second completion the time to show up.
    Pump([] { return false; }, 60);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(NotOpened(), 1);
}

TEST_F(PiggyBankHomeWithAsset, AClosedBankEndsThePopupAtOnceCompletesOnceAndTheAssetGoes) {
    int completed = 0;
    OpenAndCount(*this, completed);
    EXPECT_TRUE(Pump([&] { return completed > 0; }, 600));
    Pump([] { return false; }, 60);
    EXPECT_EQ(completed, 1);
    // The search includes inactive objects, so a script that was merely hidden would still be
    // found.
    EXPECT_EQ(
        Zur::ZurHelper::GetParent()->GetComponentInChildren<ZurActivityPiggyBank::HomeLogicScript>(true),
        nullptr)
        << "the opened asset is destroyed after its script";
    EXPECT_EQ(NotOpened(), 0);
}

}  // namespace
