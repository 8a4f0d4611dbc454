#pragma once

// A small tool window in which a writer edits a text that belongs to
// something in the script (a note's body, the text an omitted scene's
// marker carries). The text is edited in a copy shown in a text window;
// the copy is written back when the window closes, and only when it
// changed. A second close (the window manager's after ours) writes nothing
// more. The window deletes itself when closed.

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QLayout;
class QMTxText;
class QPTxWindow;
class QVBoxLayout;

class QPFloatingTextWindow : public QWidget {
public:
    static constexpr int kAnchorGap = 20;
    static constexpr int kDefaultWidth = 300;
    static constexpr int kDefaultHeight = 200;

    ~QPFloatingTextWindow() override;

    QPTxWindow& TextWindow() const { return *fTextWindow; }
    // The text being edited (a copy).
    QMTxText& Body() const { return *fBody; }

    // Writes the edited text back, when it changed since it was shown or
    // last written.
    void CommitEdit();

protected:
    QPFloatingTextWindow(const QString& title, QWidget* parent);

    // Rows above the text go in first, in the order they are added; the
    // text window comes last and takes the room that is left.
    void AddRow(QLayout* row);
    void AddTextWindow();

    // Shows the copy as it now stands in the text window, the caret at its
    // start; what it holds now is what a later commit compares with.
    void ShowBody();
    // The window at the frame kept whole inside the screen's work area,
    // in front, with the keys in the text.
    void ShowAt(const QRect& frame);
    // The frame of a window opened without a place of its own: beside the
    // anchor (a screen point).
    static QRect BesideAnchor(const QPoint& anchor);

    // Writes the text back; false when nothing was kept, so that the next
    // commit tries again.
    virtual bool StoreBody(QMTxText& body) = 0;
    // What goes back as the window closes: the text, and whatever fields
    // a window adds.
    virtual void WriteBackOnClose() { CommitEdit(); }

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<QMTxText> fBody;
    std::string fBodyAsShown;
    QVBoxLayout* fColumn = nullptr;
    QPTxWindow* fTextWindow = nullptr;
    bool fClosing = false;
};
