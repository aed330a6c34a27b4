// The storage-full warning of the home flow: the free space of the data folder's file system,
// read once and refreshed, and the flow item that shows the warning at most once a process.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "core/pattern/type_name.h"
#include "core/platform/qx_f_app_info.h"
#include "engine/app_paths.h"
#include "engine/ui/button.h"
#include "engine/ui/tween/tween.h"
#include "engine/ui/view/view_asset.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/popups/home_popup_components.h"
#include "home/popups/small_home_popups.h"
#include "home/view/disk_utils.h"
#include "home/view/home_flow_popups.h"
#include "level/progress/mgr/tests/level_mgr_support.h"
#include "testing/files.h"

namespace {

using namespace Corvane::Home::View;
using Corvane::Home::Popup::DiskFullPopup;
using Corvane::Home::Popup::PopupManager;

// Drives the storage warning through a fake disk reader whose numbers the tests set in megabytes
// and hand over in bytes. A test changes freeMb or fail, and the next reading that is really made
// picks it up; the flow check, the flow action and the popup work from that reading. The reader
// and the spent warning are process-wide, so the fixture sets them up and resets them around each
// test. The last test takes the whole path, from the registered flow item to the popup and the
// completion its close button brings.
constexpr std::int64_t Mb = 1024 * 1024;

class ContentProvider final : public Corvane::Home::Popup::IPrefabPathProvider {
public:
    std::optional<std::string> GetPrefabPath(const std::type_info& type) override {
        if (core::ShortTypeName(type) == "DiskFullPopup") return std::string("Home/NotEnoughSpacePopup.view");
        return std::nullopt;
    }
    bool IsAddressable(const std::type_info&) override { return true; }
};

class DiskFlowTest : public levelmgrtest::LevelMgrTest {
protected:
    DiskFlowTest() {
        HomeFlowPopups::ResetForTests();
        // Readings are made on the main thread only.
        QxFramework::QxFAppInfo::Init();
        // The lambda looks at freeMb and fail at each call, so a test can change them after
        // construction. It holds this, which is why the destructor has to take it out again.
        DiskUtils::SetReaderForTests([this](const std::filesystem::path&) {
            // Counted before the throw, so a failed reading counts too.
            ++reads;
            if (fail) throw std::runtime_error("no storage");
            return DiskSpace{freeMb * Mb, 4096 * Mb};
        });
    }
    // Popups go first and get 40 frames to finish closing while the fake reader is still in place;
    // tweens left over are cleared after that.
    ~DiskFlowTest() override {
        PopupManager::Instance().PopAll();
        engine.RunFrames(40);
        engine::tween::Tweens::Clear();
        DiskUtils::SetReaderForTests({});
        HomeFlowPopups::ResetForTests();
        QxFramework::QxFAppInfo::ResetForTests();
    }

    std::int64_t freeMb = 120;
    bool fail = false;
    int reads = 0;
};

struct DiskCase {
    const char* name;
    const char* limit;  // "disk_full_limit"; null: not set
    std::int64_t freeMb;
    bool fail;
    bool shown;
};
// Lets a failing case print its name; without it GoogleTest would dump the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const DiskCase& c) {
    return out << c.name;
}

class DiskCheckTest : public DiskFlowTest, public ::testing::WithParamInterface<DiskCase> {};

TEST_P(DiskCheckTest, ShownOnlyUnderAPositiveLimitAndOnceAProcess) {
    const DiskCase& c = GetParam();
    if (c.limit) SetClientValues({{"disk_full_limit", c.limit}});
    freeMb = c.freeMb;
    fail = c.fail;
    EXPECT_EQ(HomeFlowPopups::CanShowDiskFullPopup(), c.shown);
    if (c.shown) {
        // Asking does not spend the warning, so the answer stays yes until the action has run.
        EXPECT_TRUE(HomeFlowPopups::CanShowDiskFullPopup())
            << "the item did not run: the warning is still due";
        HomeFlowPopups::DoShowDiskFullPopup([] {});
    }
    // 0 MB is under a limit of 500, yet the second answer is no, whichever way the first one went.
    freeMb = 0;
    EXPECT_FALSE(HomeFlowPopups::CanShowDiskFullPopup()) << "a later flow never asks again";
}

// The comparison is strict: 120 is under 500 and shows, 500 is not under 500 and does not. An
// unset or zero limit switches the warning off even with 0 MB free, and a reading that throws is
// not taken for a full disk.
INSTANTIATE_TEST_SUITE_P(Limits, DiskCheckTest,
                         ::testing::Values(DiskCase{"NoLimit", nullptr, 0, false, false},
                                           DiskCase{"LimitZero", "0", 0, false, false},
                                           DiskCase{"UnderTheLimit", "500", 120, false, true},
                                           DiskCase{"AtTheLimit", "500", 500, false, false},
                                           DiskCase{"FailedReading", "500", 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiskFlowTest, TheReadingIsCachedAndRefreshedEveryMinute) {
    EXPECT_EQ(DiskUtils::GetAvailableSpace(), 120);
    freeMb = 80;
    EXPECT_EQ(DiskUtils::GetAvailableSpace(), 120);
    EXPECT_EQ(reads, 1);
    // 200 frames of a third of a second are about 66.7 seconds, just past the refresh.
    engine.RunFrames(200, 1.0 / 3.0);  // a little over a minute
    EXPECT_EQ(DiskUtils::GetAvailableSpace(), 80);
    fail = true;
    engine.RunFrames(200, 1.0 / 3.0);  // a little over a minute
    // A failed refresh replaces the old 80 with the error value instead of keeping it.
    EXPECT_EQ(DiskUtils::GetAvailableSpace(), DiskUtils::ExceptionSpace);
    EXPECT_EQ(DiskUtils::GetTotalSpace(), DiskUtils::ExceptionSpace);
}

TEST_F(DiskFlowTest, TheDataFolderOfThisMachineIsRead) {
    // An empty reader puts the real one back, so only relations that hold on any disk can be
    // checked.
    DiskUtils::SetReaderForTests({});
    EXPECT_GE(DiskUtils::CheckAvailableSpace(true), 0);
    EXPECT_GE(DiskUtils::CheckTotalSpace(true), DiskUtils::CheckAvailableSpace(true));
}

TEST_F(DiskFlowTest, TheWarningShowsTheFreeSpaceAndCompletesWhenClosed) {
    Corvane::Home::Popup::RegisterHomePopupComponents();
    PopupManager::Instance().Init({std::make_shared<ContentProvider>()});
    PopupManager::Instance().SetTemplateLoader([](const std::string& path, bool,
                                                  engine::GameObject* parent) -> engine::GameObject* {
        const auto file =
            engine::AppPaths::ContentPath() / "Catalog/Packages/art.addressable.image/Assets/Prefab" / path;
        return engine::view::ViewAsset::Parse(corvane::testing::ReadFile(file), path)->Instantiate(parent);
    });
    SetClientValues({{"disk_full_limit", "500"}});
    HomeFlowPopups::RegisterFlowItems();
    const auto* item = Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem("ShowDiskFullPopup");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->needInteract);
    ASSERT_TRUE(item->canShow());
    int completed = 0;
    item->action([&completed] { ++completed; });
    engine.RunFrames(40);
    auto stack = PopupManager::Instance().Stack();
    ASSERT_EQ(stack.size(), 1u);
    auto* popup = dynamic_cast<DiskFullPopup*>(stack.back());
    ASSERT_TRUE(popup && popup->Param());
    // The reader gave 120 * Mb bytes; the popup is handed whole megabytes.
    EXPECT_EQ(popup->Param()->NowDiskMb, 120);
    EXPECT_EQ(completed, 0);
    popup->GetGameObject()
        ->FindChild("Panel")
        ->FindChild("SettingsButton")
        ->GetComponent<engine::ui::Button>()
        ->onClick();
    engine.RunFrames(40);
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 1) << "the settings leave the warning open";
    // The pointer is still good here because the count above showed the popup open.
    popup->GetGameObject()
        ->FindChild("Panel")
        ->FindChild("CloseButton")
        ->GetComponent<engine::ui::Button>()
        ->onClick();
    engine.RunFrames(40);
    EXPECT_EQ(completed, 1);
}

}  // namespace
