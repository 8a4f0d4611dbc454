#pragma once

// Helpers the tabbed dialogs share: a tab sheet put inside a dialog as one
// of its controls and fitted to a placeholder, and the More/Less switch
// that shortens a dialog to a marker control or lengthens it to another.
// Helpers of the application: the walk over every open document, and the
// view the writer works in.

#include <QPointer>
#include <QRect>
#include <QString>

#include <list>

class QAbstractButton;
class QMdiSubWindow;
class QTabWidget;
class QWidget;

// Makes the sheet a child of the dialog that Tab reaches like its other
// controls; false when there is no sheet.
bool QPEmbedPropertySheet(QWidget& dialog, QTabWidget* sheet);

// Places the sheet over the placeholder (in the dialog's coordinates);
// nothing without a placeholder.
void FitPropertySheet(QWidget& dialog, QTabWidget& sheet, const QWidget* placeholder);

// Moves the sheet to the rectangle, shows every page once in order so each
// lays itself out in the new size, then shows the page that was current.
void FitPropertySheetToRect(QTabWidget& sheet, const QRect& rect);

// The two captions of the More/Less button, "more" first.
inline constexpr const char* kQPMoreText = "Mor&e>>";
inline constexpr const char* kQPLessText = "<<L&ess";

// While the button reads the "more" caption it takes the "less" one and
// the dialog grows to the top of the long marker; otherwise it takes the
// "more" caption and the dialog shrinks to the top of the short marker.
// Children that start inside the new height are enabled, the others
// disabled. A button showing neither caption (a dialog calling it as it
// opens) starts short. Answers whether the dialog is now long.
bool QPToggleMoreLess(QWidget& dialog, const QWidget& shortMarker, const QWidget& longMarker,
                      QAbstractButton& button);

// Every open document of the main window, each as the window that shows it
// (a document has exactly one), taken when the walker is made. The kinds
// are enumerated as the program registers them, text documents (rich and
// plain) first, then scripts, each kind in the order its windows opened;
// every document is put at the head of the list, so the walk gives them
// back last first. A title page is its script's and is not walked. A
// window closed during the walk is passed over.
class QPDocumentWalker {
public:
    QPDocumentWalker();
    // Null after the last.
    QMdiSubWindow* GetNextDocument();

private:
    // Plain objects: a window closed meanwhile may be half destroyed.
    std::list<QPointer<QObject>> fDocuments;
};

// The view of the main window's active document window: a script window's
// active pane, or the text window of a text document; null without a main
// window or an active document window.
QWidget* QPGetActiveViewOfMainFrame();
