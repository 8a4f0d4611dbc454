#pragma once

// The small window in which a writer reads and edits the text an omitted
// scene's marker carries. It opens where the marker's window stood the
// last time, or beside the marker; the text is edited in a copy and
// written back into the marker when the window closes, and only when it
// changed (the script is then marked modified). At most one is open:
// opening another writes back and closes the first.

#include <QPointer>

#include <cstdint>

#include "QPFloatingTextWindow.h"
#include "TxTypes.h"

class QMSPText;

class QPOmittedSceneWindow : public QPFloatingTextWindow {
public:
    // Null, opening nothing, where no omitted-scene marker stands.
    static QPOmittedSceneWindow* Open(QMSPText& text, int32_t offset, const QPoint& anchor);
    static QPOmittedSceneWindow* Current();

private:
    QPOmittedSceneWindow(QMSPText& text, TxBlockRef embed, QWidget* parent);
    // Into the marker, with the window's place; the script is then modified.
    bool StoreBody(QMTxText& body) override;

    QMSPText& fText;
    TxBlockRef fEmbed;

    static QPointer<QPOmittedSceneWindow> sOpen;
};
