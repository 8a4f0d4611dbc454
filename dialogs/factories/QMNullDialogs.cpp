// The dialogs of the null dialog factory: nothing is shown, and each one
// answers as if the user had cancelled it.

#include "QMDialogFactory.h"

namespace {

class NullChooseDirectoryDialog : public QMChooseDirectoryDialogImp {
public:
    QMDirectory& GetDirectory(QMDirectory& target) override { return target; }
    int32_t Run() override { return 1; }
};

class NullDeprecatedFileWarningDlg : public QMDeprecatedFileWarningDlgImp {
public:
    using QMDeprecatedFileWarningDlgImp::QMDeprecatedFileWarningDlgImp;
    int Run() override { return kQMAlertCancel; }
};

}  // namespace

std::unique_ptr<QMChooseDirectoryDialogImp> QMNullDialogFactory::CreateChooseDirectoryDialog(const QMDirectory&,
                                                                                              const std::string&) {
    return std::make_unique<NullChooseDirectoryDialog>();
}

std::unique_ptr<QMDeprecatedFileWarningDlgImp> QMNullDialogFactory::CreateDeprecatedFileWarningDialog(
    const std::string& message, const std::string& caption) {
    return std::make_unique<NullDeprecatedFileWarningDlg>(message, caption);
}
