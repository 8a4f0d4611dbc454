#pragma once

// Reads arbitrary bytes as a script document file into a new script
// document, the way opening a file does; shared by the fuzz target and the
// regression test that replays its corpus.
//
// The read may fail only with a QMException; a document that reads is
// written again and must read back with the same text. Anything else (a
// crash, a sanitizer report, another exception, a hang) is a bug.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "QMDataStream.h"
#include "QMException.h"
#include "QMMemObject.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMScript.h"
#include "QMTxEngine.h"
#include "TxTestGraphics.h"

namespace qmfuzz {

inline std::string DocumentChars(QMSPDocument& document) {
    return document.GetSPText().GetText({0, document.GetSPText().GetTextLength()});
}

// Answers whether the bytes read as a script document.
inline bool ReadScriptDocumentBytes(const uint8_t* data, size_t size) {
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    std::string chars;
    std::string written;
    {
        QMSPDocument document;
        try {
            document.ReadFromMemory(data, int32_t(size));
        } catch (const QMException&) {
            return false;
        }
        chars = DocumentChars(document);
        QMMemObject block(1024, 1024);
        {
            QMODataStream out(block);
            document.Write(out);
        }
        if (DocumentChars(document) != chars) std::abort();  // the write changed the live text
        written.assign(block.GetData(), size_t(block.GetLength()));
    }
    QMSPDocument again;
    again.ReadFromMemory(written.data(), int32_t(written.size()));
    if (DocumentChars(again) != chars) std::abort();  // what was written reads back otherwise
    return true;
}

}  // namespace qmfuzz
