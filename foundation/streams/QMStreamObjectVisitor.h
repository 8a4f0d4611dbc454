#pragma once

// Visits the stream objects of a document after it has been read, to fix
// up what the reading could not (such as texts of a document written on a
// Mac, stored in the Mac character set). A null object is passed over.

class QMStreamObject;

class QMStreamObjectVisitor {
public:
    virtual ~QMStreamObjectVisitor() = default;
    virtual void Visit(QMStreamObject* object) = 0;
};
