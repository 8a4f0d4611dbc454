#pragma once

// A document's security record: its read-only flag, stored as one boolean
// (a 16-bit value) after the document header.

#include "QMStreamObject.h"

class QMDocumentSecurity : public QMStreamObject {
public:
    explicit QMDocumentSecurity(bool readOnly = false) : fReadOnly(readOnly) {}

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    bool IsReadOnly() const { return fReadOnly; }
    void SetReadOnly(bool readOnly) { fReadOnly = readOnly; }

    friend bool operator==(const QMDocumentSecurity& a, const QMDocumentSecurity& b) {
        return a.fReadOnly == b.fReadOnly;
    }

private:
    bool fReadOnly;
};
