/*
 * Checks how print options travel between memory and the stored preferences. Load builds a record
 * from the preferences, Save writes most of the shared record back, and QMPrintJobOptions holds a
 * copy of the stored options for the length of a job. The fixture points the settings at a
 * temporary folder and resets the shared objects before and after a test, so no state leaks from
 * one to the next.
 */
#include "QMPrintOptions.h"

#include <gtest/gtest.h>

#include "QMPreference.h"
#include "QMPreferencesFactory.h"
#include "QMRegistryStore.h"
#include "QMTestSupport.h"
#include "QPPreferencesFactory.h"

namespace {

// The preferences in a settings file of a temporary folder.
class QMPrintOptionsTest : public testing::Test {
protected:
    // The members are initialized before this body runs, so the settings path already leads to the
    // temporary folder when the stores are reset.
    QMPrintOptionsTest() {
        QMRegistryStore::ResetDefault();
        QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
        QMPrintOptions::ResetInstance();
    }
    // This body runs before fConfig and fFolder are destroyed, so the shared objects are reset
    // while the temporary settings are still in place.
    ~QMPrintOptionsTest() override {
        QMPrintOptions::ResetInstance();
        QMPreferencesFactory::DestroyInstance();
        QMRegistryStore::ResetDefault();
    }

    // The folder must be declared before fConfig, whose initializer uses its path.
    qmtest::TempDir fFolder;
    qmtest::ScopedEnv fConfig{"XDG_CONFIG_HOME", fFolder.Path().string()};
};

struct StoredCase {
    int32_t stored;
    QMPrintWhichPages which;
    QMPrintRevisionSelection revisions;
};

TEST_F(QMPrintOptionsTest, StoredNumbersOutsideTheChoicesMeanAllPages) {
    // Both preferences get the same number but have different ranges: 3 is a valid revision
    // choice, yet as a page choice it falls back to all pages. 4 and -1 are outside both.
    const StoredCase cases[] = {
        {0, QMPrintWhichPages::kAll, QMPrintRevisionSelection::kAll},
        {1, QMPrintWhichPages::kOdd, QMPrintRevisionSelection::kSelectedSet},
        {2, QMPrintWhichPages::kEven, QMPrintRevisionSelection::kRevised},
        {3, QMPrintWhichPages::kAll, QMPrintRevisionSelection::kUnrevised},
        {4, QMPrintWhichPages::kAll, QMPrintRevisionSelection::kAll},
        {-1, QMPrintWhichPages::kAll, QMPrintRevisionSelection::kAll},
    };
    for (const StoredCase& c : cases) {
        QMPreference().SetInt(QMPrintOptions::kPrintWhichPages, c.stored);
        QMPreference().SetInt(QMPrintOptions::kPrintRevisionSet, c.stored);
        const QMPrintOptions options = QMPrintOptions::Load();
        EXPECT_EQ(options.whichPages, c.which) << c.stored;
        EXPECT_EQ(options.revisionSelection, c.revisions) << c.stored;
    }
}

TEST_F(QMPrintOptionsTest, SavedOptionsLoadAgainAndUnstoredOnesStartCleared) {
    // This is a reference to the shared record, so the changes below and the later Clear act on
    // that record itself.
    QMPrintOptions& options = QMPrintOptions::Instance();
    options.printBackwards = true;
    options.printColoredRevisions = true;
    options.whichPages = QMPrintWhichPages::kEven;
    options.revisionSelection = QMPrintRevisionSelection::kRevised;
    options.selectedRevision = "Blue";
    options.printTitlePage = true;
    options.printColoredText = true;
    options.characterSides = "JOHN";
    options.sidesHeading = true;
    EXPECT_TRUE(options.Save());

    // Load returns a separate record, so the two fields that Save leaves out come back cleared
    // even though the shared record still holds them.
    const QMPrintOptions loaded = QMPrintOptions::Load();
    EXPECT_TRUE(loaded.printBackwards);
    EXPECT_TRUE(loaded.printColoredRevisions);
    EXPECT_EQ(loaded.whichPages, QMPrintWhichPages::kEven);
    EXPECT_EQ(loaded.revisionSelection, QMPrintRevisionSelection::kRevised);
    EXPECT_TRUE(loaded.printTitlePage);
    EXPECT_TRUE(loaded.printColoredText);
    EXPECT_EQ(loaded.characterSides, "JOHN");
    EXPECT_EQ(loaded.selectedRevision, "") << "not stored";
    EXPECT_FALSE(loaded.sidesHeading) << "not stored";

    // Clearing the record leaves the preferences alone.
    options.Clear();
    EXPECT_FALSE(options.printBackwards);
    EXPECT_EQ(options.characterSides, "");
    EXPECT_TRUE(QMPrintOptions::Load().printBackwards);
}

TEST_F(QMPrintOptionsTest, TheFormatAssistantSwitchesAreOnUntilTurnedOff) {
    // Nothing is stored yet in the fresh folder, so these reads show the defaults.
    EXPECT_TRUE(QMPrintOptions::GetRunFormatAssistant());
    EXPECT_TRUE(QMPrintOptions::GetRunFormatAssistantAsk());
    QMPrintOptions::SetRunFormatAssistant(false);
    QMPrintOptions::SetRunFormatAssistantAsk(false);
    EXPECT_FALSE(QMPrintOptions::GetRunFormatAssistant());
    EXPECT_FALSE(QMPrintOptions::GetRunFormatAssistantAsk());
}

// A job draws with the options stored when it started, whatever is stored
// while it runs; the next job reads what the print dialog stored since.
TEST_F(QMPrintOptionsTest, AJobDrawsWithTheOptionsStoredWhenItStarted) {
    QMPreference().SetBool(QMPrintOptions::kPrintColoredText, true);
    {
        // The constructor takes the stored options, so the change on the next line does not reach
        // this job.
        const QMPrintJobOptions job;
        QMPreference().SetBool(QMPrintOptions::kPrintColoredText, false);
        EXPECT_TRUE(QMPrintJobOptions::Current().printColoredText);
        {
            // A nested job reads the preferences afresh and becomes the current one until its
            // block ends.
            const QMPrintJobOptions inner;
            EXPECT_FALSE(QMPrintJobOptions::Current().printColoredText);
        }
        EXPECT_TRUE(QMPrintJobOptions::Current().printColoredText) << "the outer job's again";
    }
    // With no job alive, Current reads the preferences directly and sees the false stored above.
    EXPECT_FALSE(QMPrintJobOptions::Current().printColoredText) << "outside a job: read now";
    QMPreference().SetBool(QMPrintOptions::kPrintColoredText, true);
    const QMPrintJobOptions next;
    EXPECT_TRUE(QMPrintJobOptions::Current().printColoredText);
}

}  // namespace
