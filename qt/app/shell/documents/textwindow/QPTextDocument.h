#pragma once

// The window layer's text document: a core text document
// (QMPlainTextDocument) held by the platform document that keeps its file.
// It is born untitled, from a plain text or RTF file opened as text, and
// is saved as the program's XML text document through the save dialog.

#include <string>
#include <vector>

#include "QPTxDocument.h"

class QMPlainTextDocument;

class QPTextDocument : public QPTxDocument {
public:
    QPTextDocument();
    ~QPTextDocument() override;

    QMPlainTextDocument& GetTextDocument() const;
    // The paragraphs (program code page) become the whole text.
    void SetParagraphs(const std::vector<std::string>& paragraphs);
};
