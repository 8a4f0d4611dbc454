#pragma once

// Page Layout over Qt: three tabs over a document's text. Margins: the
// top, bottom, header and footer margins (0 to 4 inches, changed with the
// arrow keys or spin buttons) and the paper (Letter, A4, Legal, A5).
// Colors: the page background and the text colour, or the system's window
// colours. Options: smart quotes and, for a script, breaking dialogue and
// action at sentences. OK checks the margins (each within its range, an
// inch of text left between header and footer) and keeps the dialog open
// with the reason when they fail; then every tab's values go into the
// text, and the pages follow at once. Cancel changes nothing.

#include <QDialog>

#include <memory>
#include <string>

#include "QMDocumentMarginsPage.h"
#include "QMRTPageLayoutCommand.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;
class QMDocument;
class QMMultiPageText;
class QMSPText;
class QPMeasurementCtrl;

class QPPageLayoutDialog : public QDialog, private QMDocumentMarginsPage {
public:
    // The document's text is a multi-page text.
    QPPageLayoutDialog(QMDocument& document, QMMultiPageText& text, QWidget* parent = nullptr);

    QPMeasurementCtrl& TopField() const { return *fTop; }
    QPMeasurementCtrl& BottomField() const { return *fBottom; }
    QPMeasurementCtrl& HeaderField() const { return *fHeader; }
    QPMeasurementCtrl& FooterField() const { return *fFooter; }
    QComboBox& PaperList() const { return *fPaper; }
    QCheckBox& SystemColorsBox() const { return *fSystemColors; }
    QCheckBox& BreakAtSentencesBox() const { return *fBreakAtSentences; }
    QCheckBox& SmartQuotesBox() const { return *fSmartQuotes; }
    QTabWidget& Tabs() const { return *fTabs; }

    void accept() override;

private:
    int32_t GetTopMargin() const override;
    int32_t GetBottomMargin() const override;
    int32_t GetHeaderMargin() const override;
    int32_t GetFooterMargin() const override;
    std::string GetPaperName() const override;

    QWidget* BuildMargins();
    QWidget* BuildColors();
    QWidget* BuildOptions();
    // What is wrong with the margins, empty when they can be applied.
    std::string CheckMargins() const;
    void ApplyColors();
    void ApplyOptions();

    QMDocument& fDocument;
    QMSPText* fScriptText = nullptr;
    QTabWidget* fTabs = nullptr;
    QPMeasurementCtrl* fTop = nullptr;
    QPMeasurementCtrl* fBottom = nullptr;
    QPMeasurementCtrl* fHeader = nullptr;
    QPMeasurementCtrl* fFooter = nullptr;
    QComboBox* fPaper = nullptr;
    QPushButton* fBackground = nullptr;
    QPushButton* fTextColor = nullptr;
    QCheckBox* fSystemColors = nullptr;
    QCheckBox* fBreakAtSentences = nullptr;
    QCheckBox* fSmartQuotes = nullptr;
};

class QPPageLayoutDialogFactory : public QMPageLayoutDialogFactory {
public:
    bool RunPageLayoutDialog(QMDocument& document) override;
};
