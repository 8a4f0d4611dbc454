#pragma once

// Fixes the names of named objects after a document from an older
// Macintosh version has been read: each name's bytes 128 to 255 are mapped
// through the high-character table (TranslateHighCharacters). Objects that
// have no name, and null objects, are left alone. The visitors of objects
// with further texts call it first and then fix their own texts.

#include "QMStreamObjectVisitor.h"

class QMNameObjectVisitor : public QMStreamObjectVisitor {
public:
    void Visit(QMStreamObject* object) override;
};
