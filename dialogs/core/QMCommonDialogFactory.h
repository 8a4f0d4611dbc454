#pragma once

// Creates the common file, print, font and folder dialogs. Held program-wide;
// its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMFontDesc;

class QMCommonDialogFactory : public QMAbstractSingleton<QMCommonDialogFactory> {
public:
    // Shows the platform font chooser over the descriptor. True when the
    // user confirmed: the descriptor then holds the edited format with its
    // valid markers; otherwise it is left as it was.
    virtual bool ChooseFont(QMFontDesc& descriptor) = 0;
};

// Registered while the program has no such dialogs: every chooser is
// cancelled.
class QMNullCommonDialogFactory : public QMCommonDialogFactory {
public:
    bool ChooseFont(QMFontDesc&) override { return false; }
};
