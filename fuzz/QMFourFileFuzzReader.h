#pragma once

// Reads arbitrary bytes as an older (version-4) script document into a new
// script document through the program's open path; shared by the fuzz
// target and the regression test that replays its corpus.
//
// The read may fail only with a QMException; a document that reads must
// keep its text when it is written in today's form and read again.
// Anything else (a crash, a sanitizer report, another exception, a hang)
// is a bug.

#include <cstddef>
#include <cstdint>
#include <string>

#include "QMException.h"
#include "QMFourFileReader.h"
#include "QMSPDocument.h"
#include "QMScriptReadBack.h"
#include "QMTxEngine.h"
#include "TxTestGraphics.h"

namespace qmfuzz {

// Answers whether the bytes read as a script document.
inline bool ReadFourFileBytes(const uint8_t* data, size_t size) {
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QMRegisterFourFileReader();
    struct Unregister {
        ~Unregister() { QMFourFileReaderFactory::SetInstance(nullptr); }
    } unregister;
    std::string text;
    std::string written;
    {
        QMSPDocument document;
        try {
            document.ReadFromMemory(data, static_cast<int32_t>(size));
        } catch (const QMException&) {
            return false;
        }
        text = ScriptChars(document);
        written = WrittenBytes(document);
    }
    ReadBackOrAbort(written, text);
    return true;
}

}  // namespace qmfuzz
