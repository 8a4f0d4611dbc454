/*
 * Turns a typed prefix into a list of title-cased names and hands a chosen one to the Typefill
 * manager. Each look-up goes back to the database file; only the names found are kept, in the list
 * LookUp returns by reference and the next look-up overwrites.
 */
#include "QMCharacterNamesDialog.h"

#include "QMCodePage.h"
#include "QMLog.h"
#include "QMNameDatabase.h"
#include "QMTypefillMgr.h"
#include "QMUserLiason.h"
#include "QMWaitCursor.h"

QMCharacterNamesDialog::QMCharacterNamesDialog(QMSPText* script, std::string databasePath)
    : fScript(script), fDatabasePath(std::move(databasePath)) {}

QMCharacterNamesDialog::~QMCharacterNamesDialog() = default;

std::string QMCharacterNamesDialog::DefaultDatabasePath() { return QMNameDatabase::DefaultPath(); }

const std::vector<std::string>& QMCharacterNamesDialog::LookUp(const std::string& prefix) {
    // Cleared first, so that each early return below gives an empty list and not the previous
    // names.
    fNames.clear();
    if (prefix.empty()) return fNames;
    QMNameDatabase::Lookup found;
    {
        // The inner block ends the wait cursor before any beep or problem report.
        QMWaitCursor wait;
        found = QMNameDatabase::LookUpNames(fDatabasePath, prefix);
    }
    if (found.notALetter) {
        if (QMUserLiason* liason = QMUserLiason::Instance()) liason->Beep(0);
        return fNames;
    }
    if (!found.problem.empty()) {
        ReportProblem(found.problem);
        return fNames;
    }
    fNames.reserve(found.names.size());
    for (const std::string& name : found.names) fNames.push_back(TitleCase(name));
    return fNames;
}

bool QMCharacterNamesDialog::AddToTypefill(const std::string& name) {
    QMTypefillMgr* typefill = QMTypefillMgr::Instance();
    if (fScript == nullptr || typefill == nullptr) return false;
    return typefill->AddCharacter(name, *fScript);
}

std::string QMCharacterNamesDialog::TitleCase(std::string_view text) {
    std::string result(text);
    bool inWord = false;
    for (char& c : result) {
        const auto byte = static_cast<unsigned char>(c);
        const bool letter = QMCodePage::IsLetter(byte);
        if (letter) c = inWord ? QMCodePage::ToLower(c) : QMCodePage::ToUpper(c);
        // A digit or apostrophe is left as it is but keeps the word open, so "3RD" gives "3rd".
        inWord = letter || (byte >= '0' && byte <= '9') || c == '\'';
    }
    return result;
}

void QMCharacterNamesDialog::ReportProblem(const std::string& problem) { QMLog::Warning(problem); }
