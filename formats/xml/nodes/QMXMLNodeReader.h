#pragma once

// The readers of a document's elements. A reader is made for the element
// the cursor stands on and read once; its walk (ReadChildren) calls the
// hooks in a fixed order, then hands each child node to a reader that the
// content factory picks by the child's name:
//
//   ProgressTick, ReadAttributes, ReadBody, Finish,
//   then for each child: factory.CreateReader() -> Read()
//
// A child the factory does not know gets the null reader, whose walk goes
// on into that child's own children: an unknown element is passed
// through, and the known elements inside it are read as if they stood in
// its place.

#include <cstdint>

class QMXMLCursor;
class QMXMLText;

class QMXMLNodeReader {
public:
    QMXMLNodeReader(QMXMLText& factory, QMXMLCursor& cursor) : fFactory(factory), fCursor(cursor) {}
    virtual ~QMXMLNodeReader() = default;
    QMXMLNodeReader(const QMXMLNodeReader&) = delete;
    QMXMLNodeReader& operator=(const QMXMLNodeReader&) = delete;

    virtual void Read() { ReadChildren(); }
    virtual void ReadBody() = 0;
    virtual void ReadAttributes() = 0;
    virtual void Finish() = 0;
    // Counts the element for the "Opening" progress display.
    virtual void ProgressTick();

    // The walk above; the cursor ends on the element it started on.
    void ReadChildren();

    // Elements counted so far in this run of the program. Every 20th
    // posts an increment of 20 to the progress displays; it is never
    // reset.
    static int32_t GetProgressCount();

protected:
    QMXMLText& GetFactory() const { return fFactory; }
    QMXMLCursor& GetCursor() const { return fCursor; }

private:
    QMXMLText& fFactory;
    QMXMLCursor& fCursor;
};

// Reads nothing of its own element and counts nothing; walks its children.
class QMNullXMLNodeReader : public QMXMLNodeReader {
public:
    using QMXMLNodeReader::QMXMLNodeReader;
    void ReadBody() override {}
    void ReadAttributes() override {}
    void Finish() override {}
    void ProgressTick() override {}
};
