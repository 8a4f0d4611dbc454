#pragma once

// Tools > Options: one tabbed sheet of the program-wide settings and, when
// a document is active, of that document. Always: General
// (QPAppOptionsPage), Typefill, Spelling and Format Assistant; with a paged
// document also its Options (line spacing, smart quotes, breaking at
// sentences) and Header/Footer options; with a script also its Scene
// Numbers options. OK checks every page (a page that refuses keeps the
// sheet open on it) and then applies every page; what changed in the
// document is one undo step and marks it modified. Cancel applies nothing.
// There is no Apply and no Help button.

#include <QDialog>

#include <functional>
#include <vector>

class QMTxDocument;
class QPAppOptionsPage;
class QPSpellCheckOptPage;
class QTabWidget;

class QPOptionsPropSheet : public QDialog {
public:
    // `document`: the active document, null when none is active.
    explicit QPOptionsPropSheet(QWidget* parent, QMTxDocument* document = nullptr);

    // A page after those already there: `check` answers whether its values
    // may be taken (it tells the writer why not), `apply` takes them.
    void AddPage(QWidget* page, const QString& title, std::function<bool()> check, std::function<void()> apply);

    QPAppOptionsPage& GetGeneralPage() { return *fGeneral; }
    QTabWidget& GetTabs() { return *fTabs; }

    // Shows the sheet modally; answers whether it ended with OK (and so
    // applied its pages).
    bool Run();

protected:
    void accept() override;

private:
    void AddDocumentPages(QMTxDocument& document);

    struct Page {
        QWidget* widget;
        std::function<bool()> check;
        std::function<void()> apply;
    };
    QTabWidget* fTabs;
    QPAppOptionsPage* fGeneral;
    QPSpellCheckOptPage* fSpelling;
    std::vector<Page> fPages;
};
