/*
 * Runs Qt's own file dialogs for saving and opening. The save dialog turns format descriptions
 * into name filters and maps the chosen filter back to a format index; the open dialog returns
 * just a path. Leaving either without a file gives an empty result.
 */
#include "QPSaveAsDialogFactory.h"

#include <QApplication>
#include <QFileDialog>

#include "QMFileSpec.h"
#include "QPConvert.h"

QString QPFilterOfDescription(const std::string& description) {
    // Only the part before the bar is kept: "Script (*.qms)|*.qms" gives "Script (*.qms)". Without
    // a bar, find returns npos and the whole text is kept.
    return QPToQString(description.substr(0, description.find('|')));
}

std::optional<QMSaveAsChoice> QPSaveAsDialogFactory::RunSaveAsDialog(QMDocument&,
                                                                     const std::vector<std::string>& descriptions,
                                                                     const std::vector<std::string>& extensions,
                                                                     const std::string& title,
                                                                     const std::string& proposedName) {
    QFileDialog dialog(QApplication::activeWindow(), title.empty() ? QStringLiteral("Save As") : QPToQString(title));
    dialog.setObjectName(QStringLiteral("SaveAsDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const std::string& description : descriptions) filters << QPFilterOfDescription(description);
    dialog.setNameFilters(filters);
    // Qt adds this suffix to a name typed without one; with no extensions, names stay as typed.
    if (!extensions.empty()) dialog.setDefaultSuffix(QPToQString(extensions.front()));
    dialog.selectFile(QPToQString(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    QMSaveAsChoice choice;
    // Filters are in the order of the descriptions, so the position found is also the format's
    // index. Of two equal filters the first is found, and an unknown one counts as format 0.
    const qsizetype format = filters.indexOf(dialog.selectedNameFilter());
    choice.format = format < 0 ? 0 : size_t(format);
    choice.file = QMFileSpec::QMFileSpecFromPath(QPFromQString(dialog.selectedFiles().front()));
    return choice;
}

QString QPRunOpenDialog(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Open"));
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The dialog accepts only the name of a file that exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Quillmate Documents (*.qmx *.qms *.qmxt)"), QStringLiteral("All Files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}
