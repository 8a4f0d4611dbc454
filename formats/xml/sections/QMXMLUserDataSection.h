#pragma once

// "UserDocumentData": elements under the root that the program does not
// interpret, held while the document is open (each as the XML of a small
// document whose root "root" holds a copy of the element) and written back
// as they were, in their order. A file that has any replaces what the
// document held; one without leaves it.

#include "QMXMLSection.h"

class QMDocument;

class QMXMLUserDataSection : public QMXMLSection {
public:
    explicit QMXMLUserDataSection(QMDocument& document) : fDocument(document) {}
    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMDocument& fDocument;
};
