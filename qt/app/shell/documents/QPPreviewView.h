#pragma once

// The program's print preview: a window over the main window (window
// modal, so no command of the main window reaches a document while it
// shows) with the pages drawn by `print`. While it shows, the main
// window's status bar names the pages in sight by their labels ("2A",
// "3 through 4"), when the caller gives them.

#include <QPrintPreviewDialog>

#include <functional>
#include <string>

class QPrinter;
class QWidget;

class QPPreviewView : public QPrintPreviewDialog {
public:
    // The label of a page of the preview, counted from 0.
    using PageLabel = std::function<std::string(int page)>;

    // Opens the preview (deleted on close, named "PrintPreview"), its
    // pages drawn once, showing `firstPage` (counted from 1) with its page
    // box naming it; it owns its printer.
    static QPPreviewView* Open(QWidget* parent, std::function<void(QPrinter&)> print, int firstPage = 1,
                               PageLabel label = {});
    ~QPPreviewView() override;

    // The pages in sight by their labels: the first's label and " through
    // " and the last's when they differ, else the one label; empty without
    // labels.
    std::string ShownPagesText() const;
    static std::string PagesText(const std::string& first, const std::string& last);

private:
    QPPreviewView(QPrinter* printer, QWidget* parent, PageLabel label);
    void ShowPageNumber();

    PageLabel fLabel;
};
