#pragma once

// Creates the dialog that sets the watermark of printed pages. Held
// program-wide; the window layer registers the factory of its dialog.

#include "QMAbstractSingleton.h"

class QMDocument;
class QMWatermarkDialog;

class QMWatermarkDialogFactory : public QMAbstractSingleton<QMWatermarkDialogFactory> {
public:
    virtual ~QMWatermarkDialogFactory() = default;
    // A new dialog on the document, owned by the caller; null where the
    // program has no such dialog.
    virtual QMWatermarkDialog* Create(QMDocument&) { return nullptr; }
};

// Registered while the program has no such dialog.
class QMNullWatermarkDialogFactory : public QMWatermarkDialogFactory {};
