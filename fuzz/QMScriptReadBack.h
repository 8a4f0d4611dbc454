#pragma once

// The round trip that the fuzz readers ask of every script document that
// read or imported: written in today's form, then read into a new
// document, it must hold the same text. Anything else aborts, so the
// fuzzer and the corpus replay stop on it.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "QMDataStream.h"
#include "QMMemObject.h"
#include "QMSPDocument.h"
#include "QMSPText.h"

namespace qmfuzz {

// Every character of the script's text.
inline std::string ScriptChars(QMSPDocument& document) {
    return document.GetSPText().GetText({0, document.GetSPText().GetTextLength()});
}

// The document in today's stored form.
inline std::string WrittenBytes(QMSPDocument& document) {
    QMMemObject block(1024, 1024);
    {
        QMODataStream out(block);
        document.Write(out);
    }
    return std::string(block.GetData(), static_cast<size_t>(block.GetLength()));
}

// Reads `written` into a new document; aborts unless it holds `chars`.
inline void ReadBackOrAbort(const std::string& written, const std::string& chars) {
    QMSPDocument again;
    again.ReadFromMemory(written.data(), static_cast<int32_t>(written.size()));
    if (ScriptChars(again) != chars) std::abort();  // what was written reads back otherwise
}

}  // namespace qmfuzz
