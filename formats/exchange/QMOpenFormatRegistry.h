#pragma once

// Which reader takes a file that File > Open (the command line, a dropped
// file, a later start's request) is given: the file's first bytes decide
// where they carry a signature, else its extension (compared without
// regard to case). The window asks here and opens the file with the
// reader it is told.
//
//   signature                                       reader
//   "{\rtf" (any case)                              kRTF
//   the program's XML, root DocumentType "Text"     kRichText
//   the program's XML, any other root               kScript
//   a data stream holding a rich text header        kRichText
//
//   extension                                       reader
//   .txt                                            kPlainText
//   .rtf                                            kRTF
//   .fcf                                            kFileConverter
//   .qmx .qmxt .qmr .qmt                            kScript
//
// A file neither names is kNone: the window hands it to the script reader,
// which says why it cannot read it. The program's XML is recognised by its
// first element, after the XML declaration, comments and a document type
// declaration: "<Quillmate".

#include <cstddef>
#include <string>
#include <string_view>

enum class QMOpenReader {
    kNone,
    // A script or a script template, in the XML or a binary form.
    kScript,
    // A text document (rich text) in the XML or the binary form.
    kRichText,
    // Plain text, imported as a script or a text document.
    kPlainText,
    // Rich Text Format, imported as a script or a text document.
    kRTF,
    // The File Converter format, imported as a script.
    kFileConverter,
};

namespace QMOpenFormatRegistry {

// How many of a file's first bytes the signatures look at.
inline constexpr size_t kSignatureBytes = 4096;

// Up to kSignatureBytes of the file's first bytes; fewer for a shorter file,
// none when it cannot be read.
std::string ReadHead(const std::string& path);

// The reader of the file at `path` whose first bytes are `head`: by the
// signature, else by the extension, else kNone.
QMOpenReader FindReader(const std::string& path, std::string_view head);

// Each half alone: kNone when it does not say.
QMOpenReader ReaderBySignature(std::string_view head);
QMOpenReader ReaderByExtension(const std::string& path);

}  // namespace QMOpenFormatRegistry
