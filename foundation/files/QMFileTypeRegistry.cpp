#include "QMFileTypeRegistry.h"

namespace {

struct Row {
    int number;
    const char* extension;   // null: no extension
    const char* code;        // null: no code
    bool codeLooksUp;        // whether the code maps back to the number
};

// In the order the maps are filled; keys are unique, so the order only
// matters to a reader comparing this with the list of kinds.
constexpr Row kRows[] = {
    {0, "qmav", "QMav", false},   // AV document
    {1, "qmavt", "QMat", false},  // AV template
    {2, "xav", "XVpG", true},     // XML AV document
    {3, "xavt", "XTpG", true},    // XML AV template
    {4, "av", "AVpG", true},      // AV document of a second kind
    {11, "key", "KEY ", true},    // presentation document
    {12, "kth", "KTH ", true},    // presentation theme
    {5, "qmr", "QMpG", true},     // legacy binary script document
    {6, "qmx", nullptr, false},   // XML script document
    {7, "qms", "QMSc", true},     // further document kind of the open dialog
    {9, "qmxt", nullptr, false},  // XML script template
    {10, "qmt", "sMpG", true},    // legacy binary script template
    {19, "fcf", "FCF2", true},    // File Converter file
    {13, "qmict", "DICT", true},  // main spelling dictionary
    {14, "phn", "PHON", true},    // spelling engine phonetic data
    {15, "lex", "LEX ", true},    // spelling engine lexicon
    {16, "qmdct", "UDCT", true},  // user dictionary
    {18, "ths", "THES", true},    // thesaurus
    {20, "rtf", "RTF ", true},    // rich text
    {21, "txt", "TEXT", true},    // plain text
    {22, "html", "MSIE", true},   // HTML
    {25, "suit", "FFIL", true},   // font suitcase
    {23, "pdf", "PDF ", true},    // PDF
};

}  // namespace

QMFileTypeRegistry::QMFileTypeRegistry() {
    for (const Row& row : kRows) {
        if (row.extension) {
            fExtensions.emplace(row.extension, row.number);
            fNumbersToExtensions.emplace(row.number, row.extension);
        }
        if (row.code) {
            fNumbersToCodes.emplace(row.number, QMFourCharCode(row.code));
            if (row.codeLooksUp) fCodesToNumbers.emplace(QMFourCharCode(row.code), row.number);
        }
    }
}

int QMFileTypeRegistry::GetFileTypeForExtension(const std::string& extension) const {
    const auto found = fExtensions.find(extension);
    return found == fExtensions.end() ? kQMFileTypeNone : found->second;
}

std::string QMFileTypeRegistry::GetExtensionForFileType(int fileType) const {
    const auto found = fNumbersToExtensions.find(fileType);
    return found == fNumbersToExtensions.end() ? std::string() : found->second;
}

QMFourCharCode QMFileTypeRegistry::GetFileTypeCode(int fileType) const {
    const auto found = fNumbersToCodes.find(fileType);
    return found == fNumbersToCodes.end() ? QMFourCharCode::QMFourCharCodeFromNumber(kQMFileTypeNone)
                                          : found->second;
}

int QMFileTypeRegistry::GetFileTypeForCode(const QMFourCharCode& code) const {
    const auto found = fCodesToNumbers.find(code);
    return found == fCodesToNumbers.end() ? kQMFileTypeNone : found->second;
}

const QMFileTypeRegistry& GetFileTypeRegistry() {
    // A function-local static: built once on first use (a failed build is
    // retried by the next call) and destroyed at process exit.
    static const QMFileTypeRegistry registry;
    return registry;
}

int GetFileTypeForExtension(const std::string& extension) {
    return GetFileTypeRegistry().GetFileTypeForExtension(extension);
}

std::string GetExtensionForFileType(int fileType) {
    return GetFileTypeRegistry().GetExtensionForFileType(fileType);
}

QMFourCharCode GetFileTypeCode(int fileType) { return GetFileTypeRegistry().GetFileTypeCode(fileType); }

int GetFileTypeForCode(const QMFourCharCode& code) { return GetFileTypeRegistry().GetFileTypeForCode(code); }

std::string GetExtensionForCode(const QMFourCharCode& code) {
    return GetExtensionForFileType(GetFileTypeForCode(code));
}
