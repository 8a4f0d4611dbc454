/*
 * Checks the start-up sequence: the program's services are registered in a fixed order, released
 * in reverse, and taken down again when a step fails. QMStartup takes bindings, which say how each
 * service is made, and an optional observer, which hears each registration. The recording bindings
 * wrap each default service in a type that notes its own destruction, so registration and release
 * can be compared by name. The services are process-wide, reached through Instance(), and the
 * release list is shared too, so each test must end with its start-up torn down and clear the list
 * before reading it.
 */
#include "QMStartup.h"

#include "PageBreakRules.h"
#include "QMSPTxTextBase.h"
#include "QMScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "QMApp.h"
#include "QMClipboardFormats.h"
#include "QMCoreStartupBindings.h"
#include "QMDialogTypes.h"
#include "QMSaveAsFormatImp.h"
#include "QMElementDefaults.h"
#include "QMProgramRangeSpecs.h"
#include "QMException.h"
#include "QMTestSupport.h"
#include "QMTxEngine.h"
#include "TxDeviceLayer.h"

namespace {

// The services may read or write the user's settings: these tests keep
// them in a folder of their own.
class ConfigHomeEnvironment : public testing::Environment {
public:
    // The variable is set before the first test runs and put back after the last, so no test has
    // to do it for itself.
    void SetUp() override { fConfigHome = std::make_unique<qmtest::ScopedEnv>("XDG_CONFIG_HOME", fDir.Folder()); }
    void TearDown() override { fConfigHome.reset(); }

private:
    // Declared before the variable that points to it, so the folder is destroyed last.
    qmtest::TempDir fDir;
    std::unique_ptr<qmtest::ScopedEnv> fConfigHome;
};

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment, so it must not be deleted here; the variable exists only to make the call happen.
[[maybe_unused]] testing::Environment* const gConfigHome =
    testing::AddGlobalTestEnvironment(new ConfigHomeEnvironment);

// Every object made by the recording bindings notes its release here.
std::vector<std::type_index>& Released() {
    // One list for the whole process: entries from earlier tests stay until a test clears it.
    static std::vector<std::type_index> released;
    return released;
}

// Wraps a service class without changing its behaviour. The type noted is Recorded<T> itself, the
// same key the observer is given at registration, which lets Trace turn it back into a name.
template <class T>
class Recorded : public T {
public:
    ~Recorded() override { Released().push_back(std::type_index(typeid(Recorded<T>))); }
};

// The order in which the program registers its held types.
const std::vector<std::string> kRegistrationOrder = {
    "QMCoreExportObjectFactory", "QMTarnbeckSocketFactory", "QMCharacterPickerDlgFactory",
    "QMColorMenuMgrFactory", "QMDisplayMgr", "QMCommonDialogFactory", "QMDirectoryFactory", "QMPrefsDataStore", "QMProximityAPIFactory",
    "QMSpellCheckEngineImp", "QMAutoreleasePoolFactory", "QMFormatAssistantFactory", "QMHighlightCharactersDlgFactory",
    "QMImportFormatPromptFactory", "QMNavigatorWindowFactory", "QMNotifyMainThreadFactory", "QMTxCommandFactory", "QMUndoMgrFactory",
    "QMSceneScrapFactory", "QMTxFactory",
    "QMTxPrinterFactory", "QMReportFactory", "QMSaveAsFormatPromptFactory", "QMSaveAsPDFDialogImpFactory",
    "QMTarnbeckSaveWithCommentDialogFactory", "QMScriptNoteWindowFactory", "QMGraphicsFactory", "QMTypefillMgr",
    "QMPeriodicActionFactory", "QMNotificationCenter", "QMTarnbeckMgr", "QMTarnbeckAddDialogFactory", "QMTarnbeckDialogFactory", "QMTarnbeckSignInDialogFactory",
    "QMTarnbeckVersionHistoryDialogFactory", "QMWorkspaceHelper", "QMCollabFactory", "QMXMLDocumentFactory",
    "QMEditBookmarksDialogFactory", "QMElementsDialogFactory", "QMWatermarkDialogFactory", "QMMoreContinuedDialogFactory", "QMRevisionsDialogFactory",
    "QMApplicationLauncher", "QMDeprecatedDialogFactory", "QMDialogFactory", "QMUserLiason", "QMFontMappingMgr",
    "QMPrintFactory", "QMPDFFactory", "QMXMLFactory", "QMThreadSyncFactory", "QMFileSystemFactory", "QMStreamFactory", "QMPreferencesFactory",
    "QMHttpRequestFactory", "QMStringResourceFactory", "QMContextMenuFactory", "QMClipboardImp",
    "QMOffscreenGraphicsFactory",
};

// Counts the held types whose Instance() is set.
class InstanceCounter {
public:
    // The visitor functions are called by QMVisitStartupSteps for each step. Only held types are
    // counted; platform steps and the notification centre have empty bodies, because the counter
    // must accept them but they do not enter the totals.
    template <class T>
    void Held(const char*) {
        if (T::Instance()) ++fSet;
        ++fTypes;
    }
    void PlatformStep(const char*) {}
    void NotificationCenter() {}
    int fSet = 0;
    int fTypes = 0;
};

// Reads the present state without starting anything, so it can be called before, during and after
// a start-up.
InstanceCounter CountInstances() {
    InstanceCounter counter;
    QMVisitStartupSteps(counter);
    return counter;
}

// Joins the two records of a run: names in order of registration, and types in order of release.
struct Trace {
    std::vector<std::string> registered;
    std::map<std::type_index, std::string> nameOfType;

    // The returned function holds a pointer to this Trace, so the Trace must outlive the start-up
    // that uses it.
    QMStartup::Observer Observer() {
        return [this](const char* name, std::type_index type) {
            registered.emplace_back(name);
            nameOfType.emplace(type, name);
        };
    }
    std::vector<std::string> ReleasedNames() const {
        std::vector<std::string> names;
        for (const auto& type : Released()) {
            const auto found = nameOfType.find(type);
            // A released type that was never announced shows as "?" and makes the comparison of
            // the lists fail.
            names.push_back(found == nameOfType.end() ? "?" : found->second);
        }
        return names;
    }
};

// A name that is not in the list gives the list's size, one past the last valid index.
size_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

// The same services as in the normal program, each wrapped in Recorded. Tests replace single
// bindings in the result to make one step fail.
QMStartupBindings RecordingBindings() {
    QMStartupBindings bindings;
    QMBindCoreDefaults<Recorded>(bindings);
    return bindings;
}

}  // namespace

TEST(QMStartup, RegistersInOrderAndReleasesInReverse) {
    // Without this, releases noted by an earlier test would stand in front of this one's.
    Released().clear();
    const InstanceCounter before = CountInstances();
    EXPECT_EQ(before.fSet, 0);
    // The list has 60 names, so 59 held types are expected. A service added to the program must be
    // added to the list at its place, or this check and the order check fail.
    EXPECT_EQ(before.fTypes, static_cast<int>(kRegistrationOrder.size()) - 1);  // all but the centre

    Trace trace;
    {
        QMStartup startup(RecordingBindings(), trace.Observer());
        EXPECT_EQ(trace.registered, kRegistrationOrder);
        EXPECT_NE(QMNotificationCenter::Instance(), nullptr);
        // While the program runs, each of the held types has its instance, and nothing has been
        // released early.
        EXPECT_EQ(CountInstances().fSet, before.fTypes);
        EXPECT_TRUE(Released().empty());
    }
    EXPECT_EQ(CountInstances().fSet, 0);

    // The notification centre lives as long as the process, so it is not
    // among the objects released at teardown.
    std::vector<std::string> reversed(kRegistrationOrder.rbegin(), kRegistrationOrder.rend());
    // The centre is registered but not released, so it has to leave the expected list: 59 names
    // remain.
    std::erase(reversed, "QMNotificationCenter");
    const auto released = trace.ReleasedNames();
    EXPECT_EQ(released, reversed);
    EXPECT_EQ(released.front(), "QMOffscreenGraphicsFactory");
    EXPECT_EQ(released.back(), "QMCoreExportObjectFactory");
    // The cloud manager and the Typefill manager go before the graphics
    // factory that the Typefill manager uses.
    EXPECT_LT(IndexOf(released, "QMTarnbeckMgr"), IndexOf(released, "QMGraphicsFactory"));
    EXPECT_LT(IndexOf(released, "QMTypefillMgr"), IndexOf(released, "QMGraphicsFactory"));
    // The spelling engine writes its settings through the store as it goes.
    EXPECT_LT(IndexOf(released, "QMSpellCheckEngineImp"), IndexOf(released, "QMPrefsDataStore"));
}

// Goes through Instance() and the program-wide helpers as the rest of the program does, with the
// normal bindings. The text engine and the clipboard formats are covered too, since start-up
// prepares more than the registered services.
TEST(QMStartup, ServicesAreReachableWhileRunning) {
    QMStartup startup(QMCoreStartupBindings());
    ASSERT_NE(QMUserLiason::Instance(), nullptr);
    ASSERT_NE(QMClipboardImp::Instance(), nullptr);
    EXPECT_FALSE(QMClipboardImp::Instance()->IsFormatAvailable(QMClipboardFormats::PlainText()));
    EXPECT_NE(QMClipboardFormats::ScriptText().GetValue(), 0u);
    EXPECT_EQ(InformationDialogType().GetIconValue(), 64);
    EXPECT_EQ(QMDefaultElement().GetFontSpec().GetSize(), 12);
    EXPECT_EQ(TxGetDefaultResolution(), 72);
    EXPECT_NE(QMTxGetGlobals(), nullptr);
    EXPECT_NE(QMPrefsDataStore::Instance(), nullptr);
}

TEST(QMStartup, ScriptTextsBreakPagesByTheScreenplayRules) {
    QMStartup startup(QMCoreStartupBindings());
    // Made after the start-up and therefore destroyed before it, while the services are still
    // there. Nobody sets a paginator here; the text object must get the screenplay one by itself.
    QMScript script(std::make_unique<QMSPTxTextBase>(nullptr, nullptr));
    EXPECT_NE(dynamic_cast<PageBreakRules*>(script.GetText().GetPaginator()), nullptr);
}

TEST(QMStartup, ProgramObjectsAreReleasedAtTeardown) {
    QMStartup startup(QMCoreStartupBindings());
    EXPECT_EQ(QuestionDialogType().GetIconValue(), 32);
    EXPECT_EQ(QMProgramRangeSpecs::DocumentEnd().GetStart(), 2147483647);
    ASSERT_NE(QMNullSaveAsFormatInstance(), nullptr);
    EXPECT_EQ(QMNullSaveAsFormatInstance()->GetExtension(), "");
    // Teardown is called by hand so that the state after it can be seen. The destructor still runs
    // at the end of the test and has to cope with the work being done already.
    startup.Teardown();
    EXPECT_EQ(QMTxGetGlobals(), nullptr);
    EXPECT_EQ(QMNullSaveAsFormatInstance(), nullptr);
    EXPECT_EQ(QuestionDialogType().GetImp(), nullptr);
    // After teardown this accessor throws, whereas the null format's accessor returns a null
    // pointer.
    EXPECT_THROW(QMProgramRangeSpecs::DocumentEnd(), QMException);
}

TEST(QMStartup, AServiceThatCannotBeMadeStopsStartupAndReleasesWhatWasMade) {
    Released().clear();
    QMStartupBindings bindings = RecordingBindings();
    // Replaces the default binding. A maker that returns null counts as a failure, just as one
    // that throws does.
    bindings.Bind<QMDialogFactory>([]() -> QMDialogFactory* { return nullptr; });
    try {
        QMStartup startup(bindings);
        // Reached only if no exception came. FAIL records the failure and returns from the test;
        // it does not throw, so the handler below is not involved.
        FAIL() << "start-up went on without a dialog factory";
    } catch (const QMException& failure) {
        EXPECT_EQ(failure.GetMessage(), "Quillmate could not start: QMDialogFactory could not be made.");
    }
    EXPECT_EQ(CountInstances().fSet, 0);
    // Everything registered before it was released again.
    EXPECT_EQ(Released().size(), IndexOf(kRegistrationOrder, "QMDialogFactory") - 1);  // all but the centre
}

TEST(QMStartup, AnUnboundServiceStopsStartup) {
    QMStartupBindings empty;
    // The first platform step is bound to an empty function so that the start-up gets as far as
    // the first service and complains about that one.
    empty.BindPlatformStep("SystemColors", [] {});
    try {
        QMStartup startup(empty);
        FAIL() << "start-up went on without any service";
    } catch (const QMException& failure) {
        EXPECT_EQ(failure.GetMessage(), "Quillmate could not start: QMCoreExportObjectFactory has no implementation.");
    }
    EXPECT_EQ(CountInstances().fSet, 0);
}

// A step that only the window layer can take is never skipped quietly:
// bindings that leave one out stop the start-up and name it.
TEST(QMStartup, AnUnboundPlatformStepStopsStartup) {
    for (const char* step : {"SystemColors", "QPGraphicsPlatform", "QPImageFactory", "QPDragAndDropManager"}) {
        // Fresh bindings in each round, so that exactly one step is absent and the message can
        // name only that one.
        QMStartupBindings without = QMCoreStartupBindings();
        without.UnbindPlatformStep(step);
        try {
            QMStartup startup(without);
            FAIL() << "start-up went on without " << step;
        } catch (const QMException& failure) {
            EXPECT_EQ(failure.GetMessage(),
                      std::string("Quillmate could not start: ") + step + " is a platform step that is not bound.");
        }
        EXPECT_EQ(CountInstances().fSet, 0) << step;
        // A stopped start-up must leave no application object behind either.
        EXPECT_EQ(QMApp::GetApp(), nullptr);
    }
    // A bound step runs at its place: after the image cache's place comes
    // the colour menu manager, before the drag-and-drop step the XML factory.
    std::vector<std::string> seen;
    // The steps and the observer write into the same list, so neighbouring entries show what ran
    // directly before what. The list is declared first because the functions refer to it while the
    // start-up exists.
    QMStartupBindings bindings = QMCoreStartupBindings();
    bindings.BindPlatformStep("QPImageFactory", [&] { seen.push_back("QPImageFactory"); });
    bindings.BindPlatformStep("QPDragAndDropManager", [&] { seen.push_back("QPDragAndDropManager"); });
    QMStartup startup(bindings, [&](const char* name, std::type_index) { seen.emplace_back(name); });
    // Adding one to the earlier index tests for direct neighbours; a plain less-than would accept
    // other registrations in between.
    EXPECT_EQ(IndexOf(seen, "QPImageFactory") + 1, IndexOf(seen, "QMColorMenuMgrFactory"));
    EXPECT_EQ(IndexOf(seen, "QPDragAndDropManager"), IndexOf(seen, "QMXMLFactory") + 1);
}

// The engine's device is installed before the engine starts, which takes
// its display from it.
TEST(QMStartup, TheGraphicsPlatformStepComesBeforeTheTextEngine) {
    QMStartupBindings bindings = QMCoreStartupBindings();
    // Starts as true, so the test also fails if the step is never run.
    bool engineRunning = true;
    bindings.BindPlatformStep("QPGraphicsPlatform", [&] { engineRunning = QMTxGetGlobals() != nullptr; });
    QMStartup startup(bindings);
    EXPECT_FALSE(engineRunning);
    // Once the start-up is complete the engine must be there, which shows that the step ran before
    // it and not instead of it.
    EXPECT_NE(QMTxGetGlobals(), nullptr);
}

TEST(QMStartup, AStartupWithoutAnApplicationObjectStops) {
    QMStartupBindings bindings = RecordingBindings();
    // An empty maker takes the place of the default one. The services can all be made, yet the
    // start-up must still stop and release them.
    bindings.BindApplication({});
    try {
        QMStartup startup(bindings);
        FAIL() << "start-up went on without an application object";
    } catch (const QMException& failure) {
        EXPECT_EQ(failure.GetMessage(), "Quillmate could not start: The application object has no implementation.");
    }
    EXPECT_EQ(CountInstances().fSet, 0);
}

TEST(QMStartup, AFailingConstructorStopsStartupWithItsReason) {
    QMStartupBindings bindings = RecordingBindings();
    // The text of this exception must reach the user: it is added after the service's name and a
    // colon, where a maker that returns null yields the bare "could not be made."
    bindings.Bind<QMTypefillMgr>([]() -> QMTypefillMgr* { throw QMException("no screen to measure", 0); });
    try {
        QMStartup startup(bindings);
        FAIL() << "start-up went on without a Typefill manager";
    } catch (const QMException& failure) {
        EXPECT_EQ(failure.GetMessage(),
                  "Quillmate could not start: QMTypefillMgr could not be made: no screen to measure");
    }
    // The services registered before the failing one must be gone again, as after a null result.
    EXPECT_EQ(CountInstances().fSet, 0);
}
