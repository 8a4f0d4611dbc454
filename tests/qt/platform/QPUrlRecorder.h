#pragma once

// Stands in for the desktop's programs: registered with QDesktopServices as
// the handler of some schemes, it notes every address the desktop was
// asked to open.

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

class QPUrlRecorder : public QObject {
    Q_OBJECT
public:
    explicit QPUrlRecorder(const QStringList& schemes) : fSchemes(schemes) {
        for (const QString& scheme : fSchemes) QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~QPUrlRecorder() override {
        for (const QString& scheme : fSchemes) QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList opened;

public slots:
    void Open(const QUrl& url) { opened.push_back(url.toString()); }

private:
    QStringList fSchemes;
};
