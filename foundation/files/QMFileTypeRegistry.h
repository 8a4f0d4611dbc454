#pragma once

// The file-type table: every kind of file the program knows has a small
// number, and most have an extension and a four-character code (the code
// that binary headers carry). Lookups never fail: a missing entry answers
// kQMFileTypeNone, the empty text or the code holding the number 26.

#include <map>
#include <string>

#include "QMFourCharCode.h"

// Numbers that callers name often. The rest are listed with the table.
inline constexpr int kQMFileTypeLegacyDocument = 5;
inline constexpr int kQMFileTypeXMLDocument = 6;
inline constexpr int kQMFileTypeFileConverter = 19;
inline constexpr int kQMFileTypeRTF = 20;
inline constexpr int kQMFileTypeText = 21;
inline constexpr int kQMFileTypeNone = 26;     // the answer of every failed lookup
inline constexpr int kQMFileTypeFolder = 27;   // what folders report; never looked up

class QMFileTypeRegistry {
public:
    QMFileTypeRegistry();

    int GetFileTypeForExtension(const std::string& extension) const;
    std::string GetExtensionForFileType(int fileType) const;
    QMFourCharCode GetFileTypeCode(int fileType) const;
    int GetFileTypeForCode(const QMFourCharCode& code) const;

private:
    // Extensions compare byte by byte; codes compare by their packed value.
    std::map<std::string, int> fExtensions;
    std::map<int, std::string> fNumbersToExtensions;
    std::map<int, QMFourCharCode> fNumbersToCodes;
    std::map<QMFourCharCode, int> fCodesToNumbers;
};

// The one table, built on first use and kept until the process ends.
const QMFileTypeRegistry& GetFileTypeRegistry();

// The extension must already be lower case: the table holds lower case only.
int GetFileTypeForExtension(const std::string& extension);
std::string GetExtensionForFileType(int fileType);
QMFourCharCode GetFileTypeCode(int fileType);
int GetFileTypeForCode(const QMFourCharCode& code);
std::string GetExtensionForCode(const QMFourCharCode& code);
