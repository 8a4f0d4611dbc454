#pragma once

// The ruler above a rich text window: the indents and tab stops of the
// paragraph at the selection, dragged with the mouse into the text as one
// undo step each. Its zero lies over the paper's left edge as the window
// shows it now (it follows scrolling, zooming and resizing); while a
// marker or tab is dragged a dotted guide runs down the text. A move over
// the ruler while the text window lacks the focus drags nothing, and a
// read-only text lets the ruler show but not change anything.

#include <QObject>

#include "QMTxTextRulerClient.h"
#include "QPRulerWidget.h"

class QMMultiPageText;
class QPTxWindow;

class QPRulerView : public QPRulerWidget, private QMTxTextRulerClient {
public:
    // Over the text shown in the window; neither is owned.
    QPRulerView(QMMultiPageText& text, QPTxWindow& window, QWidget* parent = nullptr);
    ~QPRulerView() override;

    // Where the paper's left edge lies in the ruler now.
    QMPoint PaperOrigin() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // QMRulerClient
    QMRect GetPageRect() override;
    void ShowGuideLine(int32_t clientX) override;
    void HideGuideLine() override;
    bool HasFocus() override;
    bool IsLocked() override;

    void FollowWindow();

    QMMultiPageText& fText;
    QPTxWindow& fWindow;
};
