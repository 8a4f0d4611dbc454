#pragma once

// The header and footer editor: a window of its own over the main window, with
// three tabs. Header and Footer each edit a working copy of the document's
// text in a text window, with buttons that insert the page number, the
// date, the scene number, the label and the revision fields; each keeps
// its own undo history (Ctrl+Z, Ctrl+Y). Options: whether the header and
// the footer are printed, on the first page too (only offered while the
// header or footer is printed), and the number of the first page (digits,
// four at most).
//
// OK (Return outside the texts) and closing the window apply: the options
// and both texts go into the document's header manager, the pages are laid
// out again and the document is marked modified. Cancel (Escape) drops
// every change. An empty starting page number is refused and nothing is
// applied. One editor is open at a time; the focus goes back where it was.

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QMDocument;
class QMMultiPageText;
class QMTxText;
class QMUndoHistory;
class QPTxWindow;

// The header and footer options of a paged text: whether the header and
// the footer are printed, on the first page too (only offered while the
// header or footer is printed), and the number of the first page (digits,
// four at most). The Options tab of the editor and a page of Tools >
// Options.
class QPHeaderFooterOptionsPage : public QWidget {
public:
    static constexpr int kMaxStartingPageDigits = 4;

    explicit QPHeaderFooterOptionsPage(QMMultiPageText& text, QWidget* parent = nullptr);

    struct Values {
        bool headerShown = false;
        bool headerFirst = false;
        bool footerShown = false;
        bool footerFirst = false;
        int32_t offset = 0;  // the first page's number minus 1
        friend bool operator==(const Values&, const Values&) = default;
    };
    static Values Of(QMMultiPageText& text);
    // Into the header manager, the pages laid out again.
    static void Put(QMMultiPageText& text, const Values& values);

    // False, with the writer told why, when the starting page number is empty.
    bool Check();
    Values Shown() const;

    QCheckBox& ShowHeaderBox() const { return *fShowHeader; }
    QCheckBox& HeaderFirstPageBox() const { return *fHeaderFirst; }
    QCheckBox& ShowFooterBox() const { return *fShowFooter; }
    QCheckBox& FooterFirstPageBox() const { return *fFooterFirst; }
    QLineEdit& StartingPageField() const { return *fStartingPage; }

private:
    void UpdateFirstPageBoxes();

    QCheckBox* fShowHeader = nullptr;
    QCheckBox* fHeaderFirst = nullptr;
    QCheckBox* fShowFooter = nullptr;
    QCheckBox* fFooterFirst = nullptr;
    QLineEdit* fStartingPage = nullptr;
};

class QPHeaderDlg : public QWidget {
public:
    static constexpr int kMaxStartingPageDigits = QPHeaderFooterOptionsPage::kMaxStartingPageDigits;

    // Opens the editor over the document's paged text, as a tool window of
    // the window that holds `view` (the one open before is closed first,
    // applying its changes); null when the document has no pages. When
    // `view`, the document's window, goes, the editor closes unapplied.
    static QPHeaderDlg* Open(QMDocument& document, QWidget& view);
    static QPHeaderDlg* Current();
    ~QPHeaderDlg() override;

    QTabWidget& Tabs() const { return *fTabs; }
    // 0 header, 1 footer.
    QPTxWindow& TextWindow(int tab) const { return *fWindows[tab]; }
    QMTxText& WorkingText(int tab) const { return *fTexts[tab]; }
    QPushButton& FieldButton(int tab, uint32_t type) const { return *fButtons[tab][type - 1]; }
    QCheckBox& ShowHeaderBox() const { return fOptions->ShowHeaderBox(); }
    QCheckBox& HeaderFirstPageBox() const { return fOptions->HeaderFirstPageBox(); }
    QCheckBox& ShowFooterBox() const { return fOptions->ShowFooterBox(); }
    QCheckBox& FooterFirstPageBox() const { return fOptions->FooterFirstPageBox(); }
    QLineEdit& StartingPageField() const { return fOptions->StartingPageField(); }

    // The field of the type replaces the selection of the active text.
    void InsertField(uint32_t type);
    // False (nothing applied) when the starting page number is empty.
    bool Apply();
    // Applies and closes; stays open when Apply refused.
    void Ok();
    // Closes without applying.
    void Cancel();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPHeaderDlg(QMDocument& document, QMMultiPageText& text, QWidget* parent);
    QWidget* BuildTextTab(int tab);
    int ActiveTextTab() const;

    QMDocument& fDocument;
    QMMultiPageText& fText;
    QPointer<QWidget> fFocusBefore;
    std::array<std::unique_ptr<QMUndoHistory>, 2> fHistories;
    std::array<std::unique_ptr<QMTxText>, 2> fTexts;
    std::array<QPTxWindow*, 2> fWindows{};
    std::array<std::array<QPushButton*, 6>, 2> fButtons{};
    QTabWidget* fTabs = nullptr;
    QPHeaderFooterOptionsPage* fOptions = nullptr;
    bool fClosing = false;

    static QPointer<QPHeaderDlg> sOpen;
};
