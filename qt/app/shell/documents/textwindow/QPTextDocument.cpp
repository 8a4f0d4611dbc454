/*
 * Wraps a core plain text document in the platform document. The cast back is unchecked and relies
 * on the constructor having supplied that type.
 */
#include "QPTextDocument.h"

#include <QWidget>

#include "QMPlainTextDocument.h"

QPTextDocument::QPTextDocument() : QPTxDocument(std::make_unique<QMPlainTextDocument>()) {}

QPTextDocument::~QPTextDocument() = default;

QMPlainTextDocument& QPTextDocument::GetTextDocument() const {
    return static_cast<QMPlainTextDocument&>(*GetDocument());
}

void QPTextDocument::SetParagraphs(const std::vector<std::string>& paragraphs) {
    QMReplaceTextParagraphs(*GetTextDocument().GetText(), paragraphs);
}
