#pragma once

// A header field (page number, date, scene number, label, revisions)
// inside a paragraph stands as a "DynamicLabel" whose "Type" is the
// field's text; a "Collated Revisions" field is stored as "Last Revised"
// and read back as "Collated Revisions". A "Type" that names no field
// inserts nothing.

#include <cstdint>
#include <string>

#include "QMGenericRange.h"
#include "QMXMLNodeReader.h"
#include "QMXMLNodeWriter.h"

class QMTxText;

// The field type of a field's text (1 "Page #" .. 6 "Collated
// Revisions"), 0 for any other text.
uint32_t DynamicLabelKind(const std::string& fieldText);
std::string DynamicLabelTypeOf(const std::string& fieldText);
std::string FieldTextOfDynamicLabel(const std::string& type);

// Reads "Type" and puts the field in at the end of what was read. It
// counts nothing towards the progress display.
class QMXMLDynamicLabelNodeReader : public QMNullXMLNodeReader {
public:
    using QMNullXMLNodeReader::QMNullXMLNodeReader;
    void ReadAttributes() override;
    void Finish() override;

private:
    std::string fFieldText;
};

class QMXMLDynamicLabelNodeWriter : public QMXMLNodeWriter {
public:
    QMXMLDynamicLabelNodeWriter(QMXMLCursor& cursor, std::string fieldText)
        : QMXMLNodeWriter(cursor, "DynamicLabel"), fFieldText(std::move(fieldText)) {}
    void Write() override;

private:
    std::string fFieldText;
};

// The writer of the header field at the start of the run; null when the
// run holds another object.
std::unique_ptr<QMXMLNodeWriter> CreateDynamicLabelWriter(QMTxText& text, QMXMLCursor& cursor,
                                                          QMGenericRange<int> run);
