#pragma once

// Tools > Options: one tabbed sheet of the program-wide settings. General
// (QPAppOptionsPage) and Spelling are always there; other parts of the
// program add their pages with AddPage. OK checks every page (a page that
// refuses keeps the sheet open on it) and then applies every page; Cancel
// applies nothing. There is no Apply and no Help button.

#include <QDialog>

#include <functional>
#include <vector>

class QMTxText;
class QPAppOptionsPage;
class QPSpellCheckOptPage;
class QTabWidget;

class QPOptionsPropSheet : public QDialog {
public:
    // `text`: the active document's text, whose own settings pages join
    // the sheet; null when no document is active.
    explicit QPOptionsPropSheet(QWidget* parent, QMTxText* text = nullptr);

    // Adds pages to every sheet made afterwards (the document's pages,
    // given the active text or null); called in the order registered.
    using PageMaker = std::function<void(QPOptionsPropSheet&, QMTxText*)>;
    static void RegisterPageMaker(PageMaker maker);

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
