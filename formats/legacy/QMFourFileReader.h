#pragma once

// Opens script documents and templates of the older binary format
// (version 4): a 20-byte big-endian header, then an engine document file
// whose keyed items carry the script text and, under keys of the
// program's own, the records of QLRecords.h. The engine reads the text;
// the records are converted into the script as the engine meets them.
//
// A damaged file (cut short, an item the engine refuses, a list that
// holds fewer records than it counts) is refused with a QMFileException
// that says why; it is read whole into a scratch script first, so a
// refused file leaves the document it was read into as it was.

#include <cstdint>
#include <memory>
#include <string>

#include "QMSPDocumentPeers.h"

class QMIStream;
class QMSPDocument;

inline constexpr int32_t kQMFourFileHeaderLength = 20;

class QMFourFileReaderImp : public QMFourFileReader {
public:
    explicit QMFourFileReaderImp(std::string bytes) : fBytes(std::move(bytes)) {}
    // Whether the bytes hold a version-4 file: a header length of 20 and
    // the engine's own header item right after it.
    static bool IsFourFile(const std::string& bytes);
    void ReadInto(QMSPDocument& document) override;

private:
    std::string fBytes;
};

class QMFourFileReaderFactoryImp : public QMFourFileReaderFactory {
public:
    std::unique_ptr<QMFourFileReader> Open(QMIStream& in) override;
};

// Makes the reader the program's (it lives as long as the program).
void QMRegisterFourFileReader();
