#pragma once

// The four program-wide alert kinds that every alert passes one of. They
// are made at start-up (QMBuildDialogTypes, which also arranges their
// release at exit); before that each is an empty type with icon value 0.

#include "QMDialogType.h"

const QMDialogType& ErrorDialogType();        // stop icon, 16
const QMDialogType& InformationDialogType();  // information icon, 64
const QMDialogType& WarningDialogType();      // warning icon, 48
const QMDialogType& QuestionDialogType();     // question icon, 32

// Start-up step: makes the four kinds, in the order above.
void QMBuildDialogTypes();
