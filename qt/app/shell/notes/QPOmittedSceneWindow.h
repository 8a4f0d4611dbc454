#pragma once

// The small window in which a writer reads and edits the text an omitted
// scene's marker carries. It opens where the marker's window stood the
// last time, or beside the marker; the text is edited in a copy and
// written back into the marker when the window closes, and only when it
// changed (the script is then marked modified). At most one is open:
// opening another writes back and closes the first.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "QMRect.h"
#include "QMScriptNoteWindowFactory.h"
#include "TxTypes.h"

class QMSPText;
class QMTxText;
class QPTxWindow;

class QPOmittedSceneWindow : public QWidget {
public:
    static constexpr int kDefaultWidth = 300;
    static constexpr int kDefaultHeight = 200;

    // Null, opening nothing, where no omitted-scene marker stands.
    static QPOmittedSceneWindow* Open(QMSPText& text, int32_t offset, const QPoint& anchor);
    static QPOmittedSceneWindow* Current();

    ~QPOmittedSceneWindow() override;

    QPTxWindow& TextWindow() const { return *fTextWindow; }
    QMTxText& Body() const { return *fBody; }
    // Writes the edited text back into the marker, when it changed.
    void CommitEdit();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPOmittedSceneWindow(QMSPText& text, TxBlockRef embed, QWidget* parent);

    QMSPText& fText;
    TxBlockRef fEmbed;
    std::unique_ptr<QMTxText> fBody;
    std::string fBodyAsOpened;
    QPTxWindow* fTextWindow = nullptr;
    bool fClosing = false;

    static QPointer<QPOmittedSceneWindow> sOpen;
};
