#include "QPApplicationLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "QMAlert.h"
#include "QMCodePage.h"
#include "QMDialogTypes.h"

namespace {

// The kinds of address a document may open; each names a page or a mail to
// write, never a program or a file of this computer.
bool IsOpenableAddress(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
    return scheme == QLatin1String("mailto") && !url.path().isEmpty();
}

bool Refuse(const std::string& target, const std::string& why) {
    ShowAlert("\"" + target + "\" was not opened.", why, kQMAlertButtonsOK, WarningDialogType());
    return false;
}

}  // namespace

bool QPApplicationLauncher::OpenURL(const std::string& address) {
    const QUrl url(QString::fromUtf8(QMCodePage::ToUTF8(address)), QUrl::StrictMode);
    if (!IsOpenableAddress(url))
        return Refuse(address, "Only web addresses (http, https) and mail addresses (mailto) are opened.");
    if (QDesktopServices::openUrl(url)) return true;
    // The desktop found no program for it: the writer is told what is
    // missing rather than left with nothing happening.
    return Refuse(address, url.scheme().toLower() == QLatin1String("mailto")
                               ? "No mail program is set up on this computer to write it."
                               : "No web browser is set up on this computer to show it.");
}

bool QPApplicationLauncher::OpenFile(const std::string& path) {
    const QFileInfo file(QString::fromUtf8(QMCodePage::ToUTF8(path)));
    if (!file.isAbsolute() || !file.isFile())
        return Refuse(path, "There is no such document.");
    if (file.isExecutable()) return Refuse(path, "It is a program; programs are not started from here.");
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()))) return true;
    return Refuse(path, "No program is set up on this computer to open a file of its kind.");
}
