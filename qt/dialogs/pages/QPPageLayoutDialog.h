#pragma once

// Page Layout over Qt: three tabs over a document's text. Margins: the
// top, bottom, header and footer margins (0 to 4 inches, changed with the
// arrow keys or spin buttons) and the paper (Letter, A4, Legal, A5).
// Colors: the page background, the text and the invisibles colours, or the
// system's window colours. Options (QPDocumentOptionsPage, also a page of
// Tools > Options): the line spacing, smart quotes and, for a script,
// breaking dialogue and action at sentences. OK checks the margins (each
// within its range, an inch of text left between header and footer) and
// keeps the dialog open with the reason when they fail; then every tab's
// values go into the text as one undo step, and the pages follow at once.
// Cancel changes nothing.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

#include "QMCommandImp.h"
#include "QMDocumentMarginsPage.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;
class QMDocument;
class QMMultiPageText;
class QMSPText;
class QPMeasurementCtrl;

// The document options of a paged text: line spacing ("Very Tight",
// "Tight", "Normal", "Loose"), smart quotes and, for a script text,
// breaking dialogue and action at sentences (greyed for other texts).
class QPDocumentOptionsPage : public QWidget {
public:
    QPDocumentOptionsPage(QMMultiPageText& text, QMSPText* script, QWidget* parent = nullptr);

    QComboBox& LineSpacingList() const { return *fLineSpacing; }
    QCheckBox& BreakAtSentencesBox() const { return *fBreakAtSentences; }
    QCheckBox& SmartQuotesBox() const { return *fSmartQuotes; }

    // The values as the text holds them, and putting them back.
    struct Values {
        int32_t leadingLevel = 1;
        bool smartQuotes = true;
        bool breakAtSentences = false;
        friend bool operator==(const Values&, const Values&) = default;
    };
    static Values Of(QMMultiPageText& text, QMSPText* script);
    static void Put(QMMultiPageText& text, QMSPText* script, const Values& values);
    // What the page shows.
    Values Shown() const;

private:
    QComboBox* fLineSpacing = nullptr;
    QCheckBox* fBreakAtSentences = nullptr;
    QCheckBox* fSmartQuotes = nullptr;
};

class QPPageLayoutDialog : public QDialog {
public:
    // The document's text is a multi-page text.
    QPPageLayoutDialog(QMDocument& document, QMMultiPageText& text, QWidget* parent = nullptr);

    QPMeasurementCtrl& TopField() const { return *fTop; }
    QPMeasurementCtrl& BottomField() const { return *fBottom; }
    QPMeasurementCtrl& HeaderField() const { return *fHeader; }
    QPMeasurementCtrl& FooterField() const { return *fFooter; }
    QComboBox& PaperList() const { return *fPaper; }
    QCheckBox& SystemColorsBox() const { return *fSystemColors; }
    QPushButton& InvisiblesWell() const { return *fInvisibles; }
    QPDocumentOptionsPage& OptionsPage() const { return *fOptions; }
    QTabWidget& Tabs() const { return *fTabs; }

    void accept() override;

private:
    // The margins page as its fields stand.
    QMDocumentMarginsPage MarginsPage() const;

    QWidget* BuildMargins();
    QWidget* BuildColors();
    // What is wrong with the margins, empty when they can be applied.
    std::string CheckMargins() const;
    void ApplyColors();

    QMDocument& fDocument;
    QMMultiPageText& fText;
    QMSPText* fScriptText = nullptr;
    QTabWidget* fTabs = nullptr;
    QPMeasurementCtrl* fTop = nullptr;
    QPMeasurementCtrl* fBottom = nullptr;
    QPMeasurementCtrl* fHeader = nullptr;
    QPMeasurementCtrl* fFooter = nullptr;
    QComboBox* fPaper = nullptr;
    QPushButton* fBackground = nullptr;
    QPushButton* fTextColor = nullptr;
    QPushButton* fInvisibles = nullptr;
    QCheckBox* fSystemColors = nullptr;
    QPDocumentOptionsPage* fOptions = nullptr;
};

// Document > Page Layout of a script or a rich text: shows the dialog over
// the document's page settings and, when the writer ends it with OK, marks
// the document modified. Enabled exactly when the document is not
// read-only. The windows of both kinds of document make it.
class QPPageLayoutCommand : public QMCommandImp {
public:
    explicit QPPageLayoutCommand(QMDocument& document) : fDocument(document) {}
    bool IsEnabled() override;
    // True when the dialog ran (OK or Cancel); false when it could not.
    bool Execute() override;
    bool UpdateCommandUI(QMCommandUIObject& item) override;

private:
    QMDocument& fDocument;
};
