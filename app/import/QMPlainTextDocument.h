#pragma once

// A text document: one text object without script elements or pages, as
// a plain text file opened as text becomes. Its text records its edits
// in the document's undo history.

#include <cstdint>
#include <string>
#include <vector>

#include "QMStyleSheetID.h"
#include "QMTxDocument.h"
#include "QMTxText.h"

class QMPlainTextDocument : public QMTxDocument {
public:
    QMPlainTextDocument();
    ~QMPlainTextDocument() override;

    QMTxText* GetText() const override { return const_cast<QMTxText*>(&fText); }
    int32_t GetPageCount() override { return 1; }

private:
    QMTxText fText;
};

// Replaces the whole text with the paragraphs (in the program's code
// page), each paragraph of the style `style` when one is given.
void QMReplaceTextParagraphs(QMTxText& text, const std::vector<std::string>& paragraphs,
                             const QMStyleSheetID* style = nullptr);
