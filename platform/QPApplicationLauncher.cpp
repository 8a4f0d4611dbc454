/*
 * The target becomes UTF-8 text and then a URL, and one that is invalid or has no scheme is
 * refused beforehand.
 */
#include "QPApplicationLauncher.h"

#include <QDesktopServices>
#include <QUrl>

#include "QMCodePage.h"

bool QPApplicationLauncher::Open(const std::string& target) {
    const QString text = QString::fromUtf8(QMCodePage::ToUTF8(target));
    const QUrl url = target.starts_with('/') ? QUrl::fromLocalFile(text) : QUrl(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}
