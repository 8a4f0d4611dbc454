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
#include <cstdlib>
#include <string>

#include "QMDataStream.h"
#include "QMException.h"
#include "QMFourFileReader.h"
#include "QMMemObject.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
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
    const auto chars = [](QMSPDocument& document) {
        return document.GetSPText().GetText({0, document.GetSPText().GetTextLength()});
    };
    std::string text;
    std::string written;
    {
        QMSPDocument document;
        try {
            document.ReadFromMemory(data, static_cast<int32_t>(size));
        } catch (const QMException&) {
            return false;
        }
        text = chars(document);
        QMMemObject block(1024, 1024);
        {
            QMODataStream out(block);
            document.Write(out);
        }
        written.assign(block.GetData(), static_cast<size_t>(block.GetLength()));
    }
    QMSPDocument again;
    again.ReadFromMemory(written.data(), static_cast<int32_t>(written.size()));
    if (chars(again) != text) std::abort();  // what was written reads back otherwise
    return true;
}

}  // namespace qmfuzz
