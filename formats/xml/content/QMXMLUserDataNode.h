#pragma once

// User data: elements the program does not interpret, held while the
// document is open and written back as they were.
//
// "UserDocumentData": elements under the root, held by the document (each
// as the XML of a small document whose root "root" holds a copy of the
// element), written back in their order.
//
// "UserParagraphData": elements inside a "Paragraph" (of a script, or of a
// plain text whose paragraphs have records: a text document's, a title
// page's) that the program does not interpret, held by the paragraph's
// record while the document is open and written back after the
// paragraph's runs (before a plain paragraph's "Tabstops"). Offsets in
// them ("Offset" attributes) count characters of the paragraph as if its
// embedded objects (two characters each) were absent in the file; in
// memory they count the objects, so that the record can move them with
// every edit.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QMGenericRange.h"
#include "QMXMLNodeReader.h"

class QMAbstractParagraphDataMgr;
class QMAbstractParagraphRun;
class QMDocument;
class QMParagraphUserData;
class QMSPText;
class QMTxText;
class QMXMLCursor;

// Copies the element into the paragraph being read; reads nothing inside
// it as content. Outside a paragraph it is ignored.
class QMXMLUserDataNodeReader : public QMNullXMLNodeReader {
public:
    using QMNullXMLNodeReader::QMNullXMLNodeReader;
    void Read() override;

    // Every "UserDocumentData" element under the cursor's node replaces
    // what the document held; none leaves it.
    static void ReadDocumentData(QMXMLCursor& cursor, QMDocument& document);
};

// After the paragraph's text went in: the record of the paragraph (made
// when it has none) holds the items, their offsets moved past the
// paragraph's objects. `paragraph` is the paragraph without its mark.
void AttachParagraphUserData(QMSPText& script, const std::vector<std::shared_ptr<QMParagraphUserData>>& items,
                             QMGenericRange<int> paragraph);
// The same for a plain text; nothing when its paragraphs have no records.
void AttachParagraphUserData(QMTxText& text, const std::vector<std::shared_ptr<QMParagraphUserData>>& items,
                             QMGenericRange<int> paragraph);
// The record of a plain text's paragraph at the offset; null when there is
// none or its paragraphs have no records.
QMAbstractParagraphRun* FindTextParagraphRecord(QMTxText& text, int32_t offset);

class QMXMLUserDataNodeWriter {
public:
    // Appends the record's items to the cursor's element, each with the
    // offsets the file counts; `objects` are the starts of the paragraph's
    // embedded objects, from the paragraph's start. The items keep theirs.
    void Write(QMXMLCursor& cursor, QMAbstractParagraphRun& record, const std::vector<int32_t>& objects);
    // Appends the document's entries to the cursor's element, in order.
    void Write(QMXMLCursor& cursor, const std::vector<std::string>& documentData);
};
