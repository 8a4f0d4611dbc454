#pragma once

// The printer configuration kept with the application preferences. It has
// no settings of its own yet, so its record is empty.

#include "QMStreamObject.h"

class QMPrinterConfig : public QMStreamObject {
public:
    void Read(QMIStream&) override {}
    void Write(QMOStream&) const override {}
};
