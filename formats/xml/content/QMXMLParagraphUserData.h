#pragma once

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
#include <vector>

#include "QMGenericRange.h"
#include "QMXMLNodeReader.h"

class QMAbstractParagraphDataMgr;
class QMAbstractParagraphRun;
class QMParagraphUserData;
class QMSPText;
class QMTxText;
class QMXMLCursor;

// Copies the element into the paragraph being read; reads nothing inside
// it as content. Outside a paragraph it is ignored.
class QMXMLUserParagraphDataReader : public QMNullXMLNodeReader {
public:
    using QMNullXMLNodeReader::QMNullXMLNodeReader;
    void Read() override;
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

// Appends the record's items to the cursor's element, each with the
// offsets the file counts; `objects` are the starts of the paragraph's
// embedded objects, from the paragraph's start. The items keep theirs.
void WriteParagraphUserData(QMXMLCursor& cursor, QMAbstractParagraphRun& record, const std::vector<int32_t>& objects);
