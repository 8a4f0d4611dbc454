#pragma once

// Reads arbitrary bytes through the imports that File > Open runs on a
// foreign file, each into a new script with the standard elements, as
// the program does: a plain text file (decoded to the code page, then the
// plain text import), a File Converter file, and an RTF file opened as a
// script (its paragraphs with their styles, then the plain text import).
// Shared by the fuzz targets and the regression test that replays their
// corpora.
//
// An import may fail only with a QMException; a script that was filled
// is saved and must read back with the same text. Anything else (a crash,
// a sanitizer report, another exception, a hang) is a bug.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "QMException.h"
#include "QMImportFile.h"
#include "QMSPDocument.h"
#include "QMScript.h"
#include "QMScriptReadBack.h"
#include "QMTxEngine.h"
#include "ScriptStyles.h"
#include "TxTestGraphics.h"

namespace qmfuzz {

enum class ImportKind { kPlainText, kFileConverter, kRTFScript };

// Runs one import into `document`; false when the import refused the bytes.
inline bool RunImport(ImportKind kind, QMSPDocument& document, std::string_view bytes) {
    switch (kind) {
    case ImportKind::kPlainText:
        return QMImportFile::ImportPlainTextScript(document, QMImportFile::DecodeText(bytes), "fuzz.txt");
    case ImportKind::kFileConverter:
        return QMImportFile::ImportFileConverter(document, bytes, "fuzz.fcf");
    case ImportKind::kRTFScript:
        // The program's own way: paragraphs with their styles into the
        // plain text import.
        return QMImportFile::ImportRTFScript(document, bytes, "fuzz.rtf");
    }
    return false;
}

// Answers whether the bytes were imported.
inline bool ImportBytes(ImportKind kind, const uint8_t* data, size_t size) {
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string chars;
    std::string written;
    {
        QMSPDocument document;
        DefineStandardElements(document.GetScript().GetElementList(), *document.GetText());
        try {
            if (!RunImport(kind, document, bytes)) return false;
        } catch (const QMException&) {
            return false;
        }
        chars = ScriptChars(document);
        written = WrittenBytes(document);
    }
    ReadBackOrAbort(written, chars);  // the imported script must save as the same text
    return true;
}

}  // namespace qmfuzz
