#pragma once

// Script compare: the window's script is the first (older) script; the
// writer picks the second (newer) one, which is read into a document of
// its own and compared with the first into a new script.
//
// This half knows which files can be compared and how to read them: an XML
// script (".qmx") or a script in the binary form (".qmr"), the extension
// taken in any case. Templates and every other kind are refused (none is
// answered). The window layer's half runs the dialogue with the writer and
// asks this half for the second script; this half never calls back.

#include <memory>
#include <string>

class QMFile;
class QMSPDocument;

class QMScriptCompareController {
public:
    // The first script's document; null when the window holds no script.
    explicit QMScriptCompareController(QMSPDocument* first) : fFirst(first) {}
    QMScriptCompareController(const QMScriptCompareController&) = delete;
    QMScriptCompareController& operator=(const QMScriptCompareController&) = delete;

    QMSPDocument* GetScriptDocument() const { return fFirst; }

    // The script of the file in a new document, or null when the file is no
    // script this compare reads. Damaged files throw with the reason.
    std::unique_ptr<QMSPDocument> OpenSecondScript(const QMFile& file);
    // An XML script document; null for any other XML or no XML at all.
    std::unique_ptr<QMSPDocument> OpenXMLScript(const QMFile& file);
    // A script in the binary form; null when the header is no script's.
    std::unique_ptr<QMSPDocument> ReadLegacyScript(const QMFile& file);

private:
    // The second script is read as File > Open reads it: into a script with
    // a new script's defaults, so that a file naming no element settings has
    // the standard elements and its paragraphs their formats.
    static std::unique_ptr<QMSPDocument> CreateScriptDocument();

    QMSPDocument* fFirst;
};

namespace QMScriptCompareTexts {
// The title of the result: the first script's title without its extension,
// followed by this.
inline constexpr const char* kChangesSuffix = " Changes";
inline constexpr const char* kNotAScript =
    "This file is not a script that can be compared. Choose a Quillmate script (.qmx or .qmr).";
inline constexpr const char* kNoScript = "Only a script can be compared with another script.";
inline constexpr const char* kFilter = "Quillmate Scripts (*.qmx *.qmr *.QMX *.QMR)";
}  // namespace QMScriptCompareTexts
