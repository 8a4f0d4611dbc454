#pragma once

// Adjust Locked Page: asks on which of the locked pages offered the
// current paragraph is to be placed. The first page is chosen when there
// is one; with none nothing is, and OK then answers index -1.

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

#include "QMSPCommandServices.h"

class QListWidget;

struct QMAdjustLockedPageAnswer {
    int button = 1;  // 0 OK, 1 Cancel
    int32_t index = -1;  // the chosen page, after OK
};

class QPAdjustLockedPageDlg : public QDialog {
public:
    QPAdjustLockedPageDlg(const std::vector<std::string>& pageLabels, QWidget* parent = nullptr);
    QListWidget& PageList() const { return *fList; }
    // The list's current row; -1 when none.
    int32_t ChosenIndex() const;

private:
    QListWidget* fList = nullptr;
};

// Runs the dialog modally over the active window.
QMAdjustLockedPageAnswer RunAdjustLockedPageDialog(const std::vector<std::string>& pageLabels);

// The locked-page command's question, over the active window.
class QPAdjustLockedPageDialogFactory : public QMAdjustLockedPageDialogFactory {
public:
    std::optional<int32_t> RunAdjustLockedPageDialog(const std::vector<std::string>& pageLabels) override;
};
