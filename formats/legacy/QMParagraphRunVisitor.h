#pragma once

// Fixes the paragraph data of a script read from an older Macintosh
// version: the label, scene number and bookmark of each paragraph run have
// their bytes 128 to 255 mapped through the high-character table. A null
// object is passed over; any object that is not a script paragraph run is
// refused with a QMException, since the visitor is only ever meant for
// paragraph runs and would otherwise change nothing unnoticed.

#include "QMStreamObjectVisitor.h"

class QMParagraphRunVisitor : public QMStreamObjectVisitor {
public:
    void Visit(QMStreamObject* object) override;
};
