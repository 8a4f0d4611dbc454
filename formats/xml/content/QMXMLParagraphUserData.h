#pragma once

// "UserParagraphData": elements inside a script "Paragraph" that the
// program does not interpret, held by the paragraph's record while the
// script is open and written back after the paragraph's runs. Offsets in
// them ("Offset" attributes) count characters of the paragraph as if its
// embedded objects (two characters each) were absent in the file; in
// memory they count the objects, so that the record can move them with
// every edit.

#include <cstdint>
#include <memory>
#include <vector>

#include "QMGenericRange.h"
#include "QMXMLNodeReader.h"

class QMParagraphUserData;
class QMSPParagraphRun;
class QMSPText;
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

// Appends the record's items to the cursor's element, each with the
// offsets the file counts; `objects` are the starts of the paragraph's
// embedded objects, from the paragraph's start. The items keep theirs.
void WriteParagraphUserData(QMXMLCursor& cursor, QMSPParagraphRun& record, const std::vector<int32_t>& objects);
