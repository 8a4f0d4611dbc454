/*
 * Runs a modal Qt folder chooser and keeps the chosen path as a string. Run comes first and gives
 * 0 for a choice and 1 for none; GetDirectory then turns the path into a directory.
 */
#include "QPChooseDirectoryDialog.h"

#include <QApplication>

#include "QMDirectoryFactory.h"
#include "QPConvert.h"

QPChooseDirectoryDialog::QPChooseDirectoryDialog(const QMDirectory& start, const std::string& prompt)
    : fDialog(QApplication::activeWindow(), QPToQString(prompt),
              QString::fromStdString(start.GetPath())) {
    fDialog.setFileMode(QFileDialog::Directory);
    fDialog.setOption(QFileDialog::ShowDirsOnly, true);
}

int32_t QPChooseDirectoryDialog::Run() {
    // The file dialog accepts only a folder that exists.
    if (fDialog.exec() != QDialog::Accepted || fDialog.selectedFiles().isEmpty()) return 1;
    fChosen = fDialog.selectedFiles().front().toStdString();
    return 0;
}

QMDirectory& QPChooseDirectoryDialog::GetDirectory(QMDirectory& target) {
    const QMDirectoryFactory* factory = QMDirectoryFactory::Instance();
    // Without a path or a factory the target is returned untouched.
    if (!fChosen.empty() && factory) target = QMDirectory(factory->MakeDirectorySpec(fChosen));
    return target;
}
