#pragma once

// The print options kept in the preferences: which pages a printout
// takes, whether the title page goes with a script, a character's sides,
// and whether coloured text and revised text print in colour. Load reads
// them afresh (cleared first, so what is not stored is false, 0 or empty);
// Instance is the program-wide record, loaded on first use, which the
// print dialog fills and saves. While a print job runs, its drawing reads
// the stored options taken once when the job started (QMPrintJobOptions).

#include <cstdint>
#include <string>

#include "QMAbstractSingleton.h"

// Page numbers a printout takes ("Print Which Pages"; a stored value
// other than 1 or 2 means all).
enum class QMPrintWhichPages : int32_t { kAll = 0, kOdd = 1, kEven = 2 };

// Pages a script printout takes by their revisions ("Print Revision Set";
// another stored value means all).
enum class QMPrintRevisionSelection : int32_t { kAll = 0, kSelectedSet = 1, kRevised = 2, kUnrevised = 3 };

class QMPrintOptions {
public:
    static constexpr const char* kPrintBackwards = "Print Backwards";
    static constexpr const char* kPrintColoredRevisions = "Print Colored Revisions";
    static constexpr const char* kPrintWhichPages = "Print Which Pages";
    static constexpr const char* kPrintRevisionSet = "Print Revision Set";
    static constexpr const char* kPrintTitlePage = "Print Title Page";
    static constexpr const char* kPrintColoredText = "Print Colored Text";
    static constexpr const char* kPrintCharacterSides = "Print Character Sides";
    static constexpr const char* kPrintRunFormatAssistant = "Print Run Format Assistant";
    static constexpr const char* kPrintRunFormatAssistantAsk = "Print Run Format Assistant Ask";

    // Cleared, then the stored options; only cleared without a
    // preferences factory.
    static QMPrintOptions Load();
    static QMPrintOptions& Instance();
    // Forgets the program-wide record, so the next Instance loads again.
    static void ResetInstance();

    // Writes the stored options; false when the preferences could not
    // take them (or there are none).
    bool Save() const;
    // Empties the record; the preferences keep what they hold.
    void Clear() { *this = QMPrintOptions(); }

    // Read and written on every call; true when absent.
    static bool GetRunFormatAssistant();
    static void SetRunFormatAssistant(bool run);
    static bool GetRunFormatAssistantAsk();
    static void SetRunFormatAssistantAsk(bool ask);

    bool printBackwards = false;
    bool printColoredRevisions = false;
    QMPrintWhichPages whichPages = QMPrintWhichPages::kAll;
    QMPrintRevisionSelection revisionSelection = QMPrintRevisionSelection::kAll;
    // The label of the revision set for kSelectedSet; not stored.
    std::string selectedRevision;
    bool printTitlePage = false;
    bool printColoredText = false;
    // The character whose sides are printed; empty for a full printout.
    std::string characterSides;
    // The character's name drawn at the top of every page; not stored.
    bool sidesHeading = false;
    // The printout's page range came from a list of scenes; not stored.
    bool sceneRange = false;
};

// The stored print options for the length of one print job: read once when
// the job starts, in place of a read of the preferences for every run of
// text the job draws (each read checks the settings file on disk). The
// next job reads them again, so what the print dialog stored in between
// applies to it. Jobs may nest; each thread has its own.
class QMPrintJobOptions {
public:
    QMPrintJobOptions();
    ~QMPrintJobOptions();
    QMPrintJobOptions(const QMPrintJobOptions&) = delete;
    QMPrintJobOptions& operator=(const QMPrintJobOptions&) = delete;

    // The options of the innermost running job; outside a job, the stored
    // options read now.
    static QMPrintOptions Current();

private:
    QMPrintOptions fOptions;
    const QMPrintJobOptions* fOuter;
};
