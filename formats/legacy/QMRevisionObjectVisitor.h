#pragma once

// Fixes a revision set read from an older Macintosh document: its label
// as any name, then its margin mark, through the high-character table.
// Other objects are left to the name visitor's rule.

#include "QMNameObjectVisitor.h"

class QMRevisionObjectVisitor : public QMStreamObjectVisitor {
public:
    void Visit(QMStreamObject* object) override;
};
