#pragma once

// Tabbed frames that live inside another window rather than running a
// loop of their own. QPPropertySheet shows its pages from a given first
// page and leaves OK and Cancel (Enter and Escape in a page) to the window
// that holds it. QPResizablePropertySheet in addition fits itself and its
// active page to a page height that its owner sets, and keeps that height
// when the writer switches pages.

#include <QTabWidget>

class QPPropertySheet : public QTabWidget {
public:
    QPPropertySheet(const QString& caption, QWidget* parent, int firstPage = 0);

protected:
    void showEvent(QShowEvent* event) override;
    // Enter and Escape go on to the holding window unhandled.
    void keyPressEvent(QKeyEvent* event) override;

private:
    int fFirstPage;
    bool fShown = false;
};

class QPResizablePropertySheet : public QPPropertySheet {
public:
    QPResizablePropertySheet(const QString& caption, QWidget* parent, int firstPage = 0);

    // The sheet's height beyond its page's, measured once first laid out.
    int GetExtraHeight() const { return fExtraHeight; }
    // Fits the sheet and its active page to the page height, now and after
    // every change of page.
    void SetPageHeight(int height);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refit();

    int fExtraHeight = 0;
    int fPageHeight = -1;
    bool fMeasured = false;
};
