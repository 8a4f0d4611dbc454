#pragma once

// One section of a document file: a direct child element of the root
// (several, for a run of same-named elements), made for one write or one
// read of one document.

class QMXMLCursor;

class QMXMLSection {
public:
    virtual ~QMXMLSection() = default;

    // Appends the section under the root; the cursor ends on the root.
    virtual void Write(QMXMLCursor& cursor) = 0;
    // Reads the section's first element of its name; the cursor stands on
    // the root and ends there. It runs also when the file lacks the
    // element: the section decides what a missing element leaves (the
    // document's values as they were, or its defaults).
    virtual void Read(QMXMLCursor& cursor) = 0;
};
