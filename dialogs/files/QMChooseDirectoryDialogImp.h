#pragma once

// The platform dialog that asks the user for a folder.

#include <cstdint>

#include "QMDirectory.h"

class QMChooseDirectoryDialogImp {
public:
    QMChooseDirectoryDialogImp() = default;
    virtual ~QMChooseDirectoryDialogImp() = default;
    QMChooseDirectoryDialogImp(const QMChooseDirectoryDialogImp&) = delete;
    QMChooseDirectoryDialogImp& operator=(const QMChooseDirectoryDialogImp&) = delete;

    // Fills the target with the folder the dialog holds.
    virtual QMDirectory& GetDirectory(QMDirectory& target) = 0;
    // Shows the dialog modally: 0 when the user confirmed a folder that
    // the dialog accepted, 1 otherwise (cancelled, or not accepted).
    virtual int32_t Run() = 0;
};
