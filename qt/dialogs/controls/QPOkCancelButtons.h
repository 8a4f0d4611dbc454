#pragma once

// The OK and Cancel buttons of a dialog, made in it: OK accepts the dialog
// and Cancel rejects it.

class QDialog;
class QDialogButtonBox;

QDialogButtonBox* QPOkCancelButtons(QDialog& dialog);
