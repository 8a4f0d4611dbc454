#pragma once

// The tab stops of a plain text's paragraph in a document file:
//
//   <Tabstops>
//     <Tabstop Position="1.25" Type="Left"/>     inches with two decimals;
//   </Tabstops>                                  Left Center Right Decimal
//
// A tab stop whose position is missing, invalid or negative, or whose
// type is no known word, is dropped on reading; the others are added to
// the paragraph being read, in document order.

#include <vector>

#include "QMTabStop.h"
#include "QMXMLCollectionReader.h"
#include "QMXMLNodeReader.h"
#include "QMXMLNodeWriter.h"

// Made by the plain text's content factory for a "Tabstops" child of a
// "Paragraph"; its body adds the tab stops to the paragraph being read,
// which takes them with the rest of its format.
class QMXMLTabStopsNodeReader : public QMXMLNodeReader {
public:
    using QMXMLNodeReader::QMXMLNodeReader;

    void ReadBody() override;
    void ReadAttributes() override {}
    void Finish() override {}
};

class QMXMLTabStopCollectionNodeReader : public QMXMLCollectionReader {
public:
    using QMXMLCollectionReader::QMXMLCollectionReader;
    void ReadItem() override;
    void Read() { ReadCollection("Tabstop"); }
    const std::vector<QMTabStop>& GetTabStops() const { return fTabStops; }

private:
    std::vector<QMTabStop> fTabStops;
};

class QMXMLTabStopsNodeWriter : public QMXMLNodeWriter {
public:
    QMXMLTabStopsNodeWriter(QMXMLCursor& cursor, std::vector<QMTabStop> tabStops)
        : QMXMLNodeWriter(cursor, "Tabstops"), fTabStops(std::move(tabStops)) {}
    void Write() override;

private:
    std::vector<QMTabStop> fTabStops;
};
