/*
 * Runs the save and open dialogs on Qt's file dialog. For saving, the format descriptions become
 * two parallel lists, Qt name filters and dotted extensions, and the position of the selected
 * filter gives both the extension to apply and the format returned. The dialog settles the final
 * path while it is being accepted, and the factory reads that path once the dialog has closed. A
 * cancelled save gives no value, and a cancelled open gives an empty string.
 */
#include "QPSaveAsDialogFactory.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

#include "QMCodePage.h"
#include "QMDocumentsFolder.h"
#include "QMFileNameRules.h"
#include "QMFileSpec.h"
#include "QPConvert.h"

QString QPFilterOfDescription(const std::string& description) {
    // Without a bar, find gives npos and substr then takes the whole description.
    return QPToQString(description.substr(0, description.find('|')));
}

namespace {

// Qt's save dialog under the program's name rules (QMFileNameRules): the
// chosen type's extension goes on a name that lacks it ("Notes.txt" saves
// a script as "Notes.txt.qmx", "Mr. Smith Goes" as "Mr. Smith Goes.qmx"),
// switching the type switches the extension in the name field, and the
// question before a file is replaced is asked of the name that will be
// written. A folder typed as the name is opened, as Qt does.
class QPFileDialog : public QFileDialog {
public:
    QPFileDialog(QWidget* parent, const QString& title, std::vector<std::string> typeExtensions)
        : QFileDialog(parent, title), fTypeExtensions(std::move(typeExtensions)) {
        // TypeChanged looks up the name field by its object name inside Qt's own dialog; a native
        // dialog would have no such child to find.
        setOption(QFileDialog::DontUseNativeDialog);
        // Qt would ask about the name as typed, before the extension is added; accept asks about
        // the final path instead.
        setOption(QFileDialog::DontConfirmOverwrite);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        connect(this, &QFileDialog::filterSelected, this, [this] { TypeChanged(); });
    }

    // The path to write; empty until the dialog was accepted.
    const std::string& GetChosenPath() const { return fChosen; }

    void accept() override {
        const QStringList files = selectedFiles();
        // A folder, or no selection at all, goes straight to Qt and leaves fChosen empty, so it
        // can never be taken for a file to write.
        if (files.isEmpty() || QFileInfo(files.front()).isDir()) {
            QFileDialog::accept();
            return;
        }
        const std::string path = QMFileNameRules::AcceptedPath(QPFromQString(files.front()), SelectedExtension());
        const auto ask = [this](const std::string& question) {
            return QMessageBox::question(this, QStringLiteral("Save As"), QPToQString(question),
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
        };
        // Returning without the base call keeps the dialog open, so the writer can pick another
        // name after refusing.
        if (QMFileNameRules::ConfirmReplace(path, ask) == QMFileNameRules::QMReplaceAnswer::kRefuse) return;
        // Stored only after the question has been answered, so a refused path is never reported as
        // chosen.
        fChosen = path;
        QFileDialog::accept();
    }

private:
    std::string SelectedExtension() const {
        // The filters and fTypeExtensions must be in the same order: the second filter selected
        // gives index 1 and the second extension. An unknown filter gives -1, and so an empty
        // extension.
        const qsizetype index = nameFilters().indexOf(selectedNameFilter());
        return index >= 0 && size_t(index) < fTypeExtensions.size() ? fTypeExtensions[size_t(index)] : std::string();
    }

    void TypeChanged() {
        auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // An empty field is left empty, so that switching the type does not produce a name made of
        // an extension alone.
        if (field == nullptr || field->text().isEmpty()) return;
        field->setText(QPToQString(QMFileNameRules::ApplyTypeExtension(QPFromQString(field->text()), SelectedExtension())));
    }

    std::vector<std::string> fTypeExtensions;  // with their dots, one a type
    std::string fChosen;
};

}  // namespace

std::optional<QMSaveAsChoice> QPSaveAsDialogFactory::RunSaveAsDialog(QMDocument&,
                                                                     const std::vector<std::string>& descriptions,
                                                                     const std::vector<std::string>& extensions,
                                                                     const std::string& title,
                                                                     const std::string& proposedName) {
    // The descriptions are joined into one string because FilterExtensions reads the whole filter
    // list at once; each must therefore end with its own bar, or it would run into the next.
    std::string filter;
    for (const std::string& description : descriptions) filter += description;
    const std::vector<std::string> typeExtensions = QMFileNameRules::FilterExtensions(filter);
    QPFileDialog dialog(QApplication::activeWindow(), title.empty() ? QStringLiteral("Save As") : QPToQString(title),
                           typeExtensions);
    dialog.setObjectName(QStringLiteral("SaveAsDialog"));
    QStringList filters;
    for (const std::string& description : descriptions) filters << QPFilterOfDescription(description);
    dialog.setNameFilters(filters);
    // With no extensions the proposal is used as it stands; otherwise the first format's extension
    // shapes it, matching the filter that is selected at the start.
    const std::string start = extensions.empty() ? proposedName
                                                 : QMFileNameRules::InitialName(proposedName, extensions.front(),
                                                                                typeExtensions);
    // A proposal with a folder starts the dialog there; paths are UTF-8.
    const size_t slash = start.rfind('/');
    // The slash stays with the folder: "/home/a/Script.qmx" has its last slash at 7, giving the
    // folder "/home/a/" and the name "Script.qmx". Without a slash the dialog keeps its default
    // folder.
    if (slash != std::string::npos) dialog.setDirectory(QString::fromStdString(start.substr(0, slash + 1)));
    const std::string name = slash == std::string::npos ? start : start.substr(slash + 1);
    // A name may come from a title in the program's own encoding rather than from a path, so one
    // that is not valid UTF-8 is converted by QPToQString.
    dialog.selectFile(QMCodePage::IsValidUTF8(name) ? QString::fromStdString(name) : QPToQString(name));
    // The path is tested as well as the result, because only the dialog's own accept fills it in.
    if (dialog.exec() != QDialog::Accepted || dialog.GetChosenPath().empty()) return std::nullopt;
    QMSaveAsChoice choice;
    const qsizetype format = filters.indexOf(dialog.selectedNameFilter());
    // A filter that is not in the list counts as the first format, so the index stays usable.
    choice.format = format < 0 ? 0 : size_t(format);
    choice.file = QMFileSpec::QMFileSpecFromPath(dialog.GetChosenPath());
    return choice;
}

QString QPRunOpenDialog(QWidget* parent, const std::string& startFolder) {
    QFileDialog dialog(parent, QStringLiteral("Open"));
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only a single file that exists can be accepted, which is why taking the first selected file
    // below is enough.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Quillmate Documents (*.qmx *.qms *.qmxt)"),
                           QStringLiteral("Quillmate 5-7 Documents (*.qmr *.qmt)"),
                           QStringLiteral("Plain Text Documents (*.txt)"), QStringLiteral("Rich Text Documents (*.rtf)"),
                           QStringLiteral("File Converter Documents (*.fcf)"), QStringLiteral("All Files (*)")});
    dialog.setDirectory(QString::fromStdString(startFolder.empty() ? QMGetDocumentsFolder() : startFolder));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}
