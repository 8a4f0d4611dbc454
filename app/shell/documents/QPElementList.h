#pragma once

// The element list of a script window: the script's elements by name,
// showing the element of the caret's paragraph in the active script pane.
// Choosing one gives the paragraphs of the selection that element, as one
// undo step, and the focus goes back to the pane. It follows the caret and
// the edits of the script as they happen.

#include <QComboBox>

#include <functional>

#include "QMObserver.h"

class QMSPDocument;
class QPSPDisplay;

class QPElementList : public QComboBox, private QMObserver {
public:
    // display answers the active script pane's text window (null: none).
    QPElementList(QMSPDocument& document, std::function<QPSPDisplay*()> display, QWidget* parent = nullptr);
    ~QPElementList() override;

    // The names and the current entry now.
    void Refresh();

private:
    void Notify(const QMNotification& notification) override;
    void Choose(int index);

    QMSPDocument& fDocument;
    std::function<QPSPDisplay*()> fDisplay;
    bool fRefreshPending = false;
};
