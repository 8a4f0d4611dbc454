// The program's application object, from the start-up that makes it to the
// shut-down that stores its settings: the stored values are compared with
// bytes written out here by hand from their stored forms.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "QMApp.h"
#include "QMAutoSaveMgr.h"
#include "QMCoreStartupBindings.h"
#include "QMDefaultFontSpecs.h"
#include "QMElementDefaults.h"
#include "QMFakeClock.h"
#include "QMFontMappingMgr.h"
#include "QMQuillmateApp.h"
#include "QMRegistryStore.h"
#include "QMStartup.h"
#include "QMSystemTimers.h"
#include "QMTestSupport.h"

namespace {

constexpr const char* kRoot = "SOFTWARE\\Quillmate\\Quillmate\\9.0";

using qmtest::Hex;

// The stored font table with its five built-in entries: the vector's
// 32-bit count, then per entry a record (32-bit body length) holding the
// font name and its substitute as strings (32-bit length, then the bytes),
// all inside the settings record of 0xC5 bytes.
std::string DefaultFontTable() {
    return Hex("00 00 00 c5 00 00 00 05") +                                                 //
           Hex("00 00 00 20 00 00 00 07") + "Courier" + Hex("00 00 00 11") + "Courier Quillmate" +
           Hex("00 00 00 1c 00 00 00 05") + "Times" + Hex("00 00 00 0f") + "Times New Roman" +
           Hex("00 00 00 1d 00 00 00 06") + "Geneva" + Hex("00 00 00 0f") + "Times New Roman" +
           Hex("00 00 00 28 00 00 00 0f") + "Quillmate Heavy" + Hex("00 00 00 11") + "Courier Quillmate" +
           Hex("00 00 00 2c 00 00 00 13") + "VTScreenplayCourier" + Hex("00 00 00 11") + "Courier Quillmate";
}

// One entry, Geneva for Arial.
const std::string kOneEntryTable = Hex("00 00 00 1b 00 00 00 01 00 00 00 13 00 00 00 06") + "Geneva" +
                                   Hex("00 00 00 05") + "Arial";

// Autosave: on (16-bit), 15 minutes (32-bit), ask first (16-bit).
const std::string kAutoSaveDefaults = Hex("00 00 00 08 00 01 00 00 00 0f 00 01");

class QMApplicationObjectTest : public testing::Test {
protected:
    void SetUp() override { QMRegistryStore::ResetDefault(); }
    void TearDown() override { QMRegistryStore::ResetDefault(); }

    void Store(std::string_view tag, const std::string& bytes) {
        QMRegistryStore& store = QMRegistryStore::Default();
        store.CreateKey(kRoot);
        store.SetValue(kRoot, tag, QMRegistryValue::Binary(bytes));
    }
    std::optional<std::string> Stored(std::string_view tag) {
        QMRegistryStore::ResetDefault();  // what another run would read
        const auto value = QMRegistryStore::Default().GetValue(kRoot, tag);
        if (!value) return std::nullopt;
        EXPECT_EQ(value->type, QMRegistryType::Binary);
        return value->bytes;
    }

    qmtest::TempDir fConfig;
    qmtest::ScopedEnv fConfigHome{"XDG_CONFIG_HOME", fConfig.Folder()};
    QMFakeClock fClock;
};

}  // namespace

TEST_F(QMApplicationObjectTest, ExistsFromStartupUntilTeardown) {
    EXPECT_EQ(QMApp::GetApp(), nullptr);
    {
        QMStartup startup(QMCoreStartupBindings());
        QMApp* app = QMApp::GetApp();
        ASSERT_NE(dynamic_cast<QMQuillmateApp*>(app), nullptr);
        EXPECT_EQ(app->GetDefaultFontName(), "Courier Quillmate");
        EXPECT_EQ(app->GetDataStreamSignature(), 0xA7A7A7A7u);
        EXPECT_EQ(app->GetOlderDataStreamSignature(), 0xA7999999u);
        EXPECT_FALSE(app->IsStarted());
        // The program-wide fonts and the default element took its font.
        EXPECT_EQ(DefaultScriptFontSpec().GetName(), app->GetDefaultFontName());
        EXPECT_EQ(QMDefaultElement().GetFontSpec().GetName(), app->GetDefaultFontName());
    }
    EXPECT_EQ(QMApp::GetApp(), nullptr);
}

TEST_F(QMApplicationObjectTest, FirstRunStoresTheDefaultsAtShutdown) {
    {
        QMStartup startup(QMCoreStartupBindings());
        QMApp::GetApp()->AfterMainWindow();
        ASSERT_TRUE(QMApp::GetApp()->IsStarted());
        EXPECT_EQ(QMFontMappingMgr::Instance()->GetTable().size(), 5u);
        // Nothing is written before shut-down.
        EXPECT_EQ(Stored("FmaP"), std::nullopt);
    }
    EXPECT_EQ(Stored("FmaP"), DefaultFontTable());
    EXPECT_EQ(Stored("AutO"), kAutoSaveDefaults);
}

TEST_F(QMApplicationObjectTest, StoredSettingsAreLoadedAtStartupAndStoredBackUnchanged) {
    Store("FmaP", kOneEntryTable);
    // Autosave off, every 5 minutes, ask first.
    const std::string autoSave = Hex("00 00 00 08 00 00 00 00 00 05 00 01");
    Store("AutO", autoSave);
    {
        QMStartup startup(QMCoreStartupBindings());
        QMApp::GetApp()->AfterMainWindow();
        EXPECT_EQ(QMFontMappingMgr::Instance()->GetTable(),
                  (std::vector<QMFontMapObject>{{"Geneva", "Arial"}}));
        const QMAutoSaveMgr* autoSaver = QMApp::GetApp()->GetAutoSaveMgr();
        ASSERT_NE(autoSaver, nullptr);
        EXPECT_FALSE(autoSaver->IsEnabled());
        EXPECT_EQ(autoSaver->GetInterval(), 5);
        EXPECT_TRUE(autoSaver->GetAskBeforeAutosave());
    }
    EXPECT_EQ(Stored("FmaP"), kOneEntryTable);
    EXPECT_EQ(Stored("AutO"), autoSave);
}

TEST_F(QMApplicationObjectTest, DamagedOrOddStoredValuesLeaveTheDefaults) {
    // A table whose count promises more than the value holds.
    Store("FmaP", Hex("00 00 00 08 00 00 00 09 00 00 00 40"));
    // An interval of 7 minutes is not one that can be chosen: 15 stays.
    Store("AutO", Hex("00 00 00 08 00 01 00 00 00 07 00 00"));
    {
        QMStartup startup(QMCoreStartupBindings());
        QMApp::GetApp()->AfterMainWindow();
        EXPECT_EQ(QMFontMappingMgr::Instance()->GetTable().size(), 5u);
        EXPECT_EQ(QMApp::GetApp()->GetAutoSaveMgr()->GetInterval(), 15);
        EXPECT_FALSE(QMApp::GetApp()->GetAutoSaveMgr()->GetAskBeforeAutosave());
    }
    EXPECT_EQ(Stored("FmaP"), DefaultFontTable());
    EXPECT_EQ(Stored("AutO"), Hex("00 00 00 08 00 01 00 00 00 0f 00 00"));
}

TEST_F(QMApplicationObjectTest, WithoutStartupShutdownTouchesNoSettings) {
    {
        QMStartup startup(QMCoreStartupBindings());
        EXPECT_EQ(QMApp::GetApp()->GetAutoSaveMgr(), nullptr);
    }
    EXPECT_EQ(Stored("FmaP"), std::nullopt);
    EXPECT_EQ(Stored("AutO"), std::nullopt);
}

TEST_F(QMApplicationObjectTest, TheAutosaveManagerRunsOnItsOwnTimerWhileStarted) {
    Store("AutO", Hex("00 00 00 08 00 01 00 00 00 03 00 00"));  // on, 3 minutes, no question
    QMStartup startup(QMCoreStartupBindings());
    EXPECT_EQ(QMSystemTimers::NextDueIn(), std::nullopt);
    QMApp::GetApp()->AfterMainWindow();
    QMAutoSaveMgr* autoSaver = QMApp::GetApp()->GetAutoSaveMgr();
    ASSERT_NE(autoSaver, nullptr);
    EXPECT_EQ(QMSystemTimers::NextDueIn(), 1000);
    for (int second = 1; second <= 180; ++second) {
        fClock.Advance(1000);
        ASSERT_EQ(QMSystemTimers::DispatchDue(), 1) << second;
    }
    EXPECT_EQ(autoSaver->GetElapsed(), 180);
    EXPECT_TRUE(autoSaver->IsDue());
    // The due autosave runs (there is nothing to save yet) and the count
    // starts again.
    fClock.Advance(1000);
    QMSystemTimers::DispatchDue();
    EXPECT_EQ(autoSaver->GetElapsed(), 1);
    // While a guarded section runs, the autosave waits and is tried each second.
    for (int second = 0; second < 179; ++second) {
        fClock.Advance(1000);
        QMSystemTimers::DispatchDue();
    }
    ASSERT_TRUE(autoSaver->IsDue());
    autoSaver->SetBusy(true);
    fClock.Advance(1000);
    QMSystemTimers::DispatchDue();
    EXPECT_EQ(autoSaver->GetElapsed(), 181);
    autoSaver->SetBusy(false);
    fClock.Advance(1000);
    QMSystemTimers::DispatchDue();
    EXPECT_EQ(autoSaver->GetElapsed(), 1);

    QMApp::GetApp()->Shutdown();
    EXPECT_EQ(QMApp::GetApp()->GetAutoSaveMgr(), nullptr);
    EXPECT_EQ(QMSystemTimers::NextDueIn(), std::nullopt);
}

TEST(QMAutoSaveMgr, IntervalRules) {
    QMAutoSaveMgr autoSaver;  // no services: defaults, no timer
    for (int minutes : {3, 5, 10, 15, 30, 60}) EXPECT_TRUE(QMAutoSaveMgr::IsValidInterval(minutes));
    for (int minutes : {0, 1, 7, 14, 45, 61, -5}) EXPECT_FALSE(QMAutoSaveMgr::IsValidInterval(minutes));
    autoSaver.SetInterval(7);
    EXPECT_EQ(autoSaver.GetInterval(), 15);
    // Ten minutes counted: going down to 5 makes the autosave due at once,
    // going up again never does.
    for (int i = 0; i < 600; ++i) autoSaver.SetBusy(true), autoSaver.Perform();
    EXPECT_FALSE(autoSaver.IsDue());
    autoSaver.SetInterval(5);
    EXPECT_TRUE(autoSaver.IsDue());
    EXPECT_EQ(autoSaver.GetElapsed(), 300);
    autoSaver.SetInterval(60);
    EXPECT_FALSE(autoSaver.IsDue());
    // Switching off stops the count and starts it again from 0.
    autoSaver.SetEnabled(false);
    autoSaver.Perform();
    EXPECT_EQ(autoSaver.GetElapsed(), 0);
}
