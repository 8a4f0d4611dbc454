#pragma once

// Test doubles for printing, header only (the tests that include them link
// the text library): a print context that notes every call in order and
// can be made to fail its start, a page or its finish; a page printer that
// notes which page of a text was drawn into such a context; and an alert
// catcher standing in for the program's dialogs.
//
//   auto [context, recording] = QMRecordingPrintContext::Make();
//   recording->failOnPage = 2;          // StartPage of page 2 throws
//   ... run a print object on `context` ...
//   EXPECT_EQ(recording->calls, (std::vector<std::string>{"start-doc job", "start-page", ...}));

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QMDialogFactory.h"
#include "QMException.h"
#include "QMPrintContext.h"
#include "QMTxPrinterFactory.h"

class QMRecordingPrintContext : public QMPrintContextImp {
public:
    enum class Fail { kNever, kStart, kFinish };

    static std::pair<QMPrintContext, QMRecordingPrintContext*> Make() {
        auto imp = std::make_shared<QMRecordingPrintContext>();
        QMRecordingPrintContext* recording = imp.get();
        return {QMPrintContext(std::move(imp)), recording};
    }

    bool StartDocument(const std::string& name) override {
        calls.push_back("start-doc " + name);
        return fail != Fail::kStart;
    }
    bool EndDocument() override {
        calls.push_back("end-doc");
        return fail != Fail::kFinish;
    }
    void AbortDocument() override { calls.push_back("abort"); }
    void StartPage() override {
        ++pagesStarted;
        if (pagesStarted == failOnPage) throw QMException("page refused", 0);
        calls.push_back("start-page");
    }
    void EndPage() override { calls.push_back("end-page"); }
    QMGraphics GetGraphics() override { return QMGraphics(graphics); }
    QMRect GetPaperRect() const override { return paper; }
    QMPoint GetPrintableOffset() const override { return QMPoint(); }
    void SetPageRect(const QMRect& rect) override {
        paper = rect;
        calls.push_back("page-rect");
    }
    bool IsPDF() const override { return pdf; }
    std::string GetLastError() const override { return "recorded failure"; }

    // The text pages drawn, by the offset each starts at.
    void NoteDrawn(int32_t pageStart) {
        drawn.push_back(pageStart);
        calls.push_back("draw " + std::to_string(pageStart));
    }

    std::vector<std::string> calls;
    std::vector<int32_t> drawn;
    Fail fail = Fail::kNever;
    // The page (counted from 1) whose StartPage throws; 0 for none.
    int32_t failOnPage = 0;
    int32_t pagesStarted = 0;
    QMRect paper{0, 0, 612, 792};
    bool pdf = false;

    // Measures like Courier (0.6 em a character, an em high) and notes the
    // texts drawn.
    class Graphics : public QMGraphicsImp {
    public:
        struct Text {
            std::string text;
            QMFontSpec font;
            QMRect box;
        };
        void FillRect(const QMRect&, const QMColor&) override {}
        QMPoint MeasureText(const std::string& text, const QMFontSpec& font) override {
            return QMPoint(int32_t(text.size()) * font.GetSize() * 6 / 10, font.GetSize());
        }
        void DrawRotatedText(const std::string& text, const QMFontSpec& font, const QMRect& box, int32_t) override {
            texts.push_back({text, font, box});
        }
        void DrawLines(const std::vector<QMPoint>&, const QMColor&) override {}
        std::vector<Text> texts;
    };
    std::shared_ptr<Graphics> graphics = std::make_shared<Graphics>();
};

// Registered as the page-printer factory, its printers note each page of a
// text drawn into a recording context.
class QMRecordingTxPrinterFactory : public QMTxPrinterFactory {
public:
    std::unique_ptr<QMTxPrinterImp> CreatePrinter() override { return std::make_unique<Printer>(); }

private:
    class Printer : public QMTxPrinterImp {
    public:
        bool PrintPage(QMMultiPageText&, QMPrintContext& context, int32_t pageStart) override {
            auto* recording = dynamic_cast<QMRecordingPrintContext*>(context.GetImp());
            if (recording) recording->NoteDrawn(pageStart);
            return recording != nullptr;
        }
    };
};

// Stands in for the program's dialogs while it lives: notes each alert's
// message, detail, button set, dialog type and button texts, and answers
// `answer` (OK unless a test says otherwise).
class QMAlertCatcher : public QMDialogFactory {
public:
    struct Alert {
        std::string message;
        std::string detail;
        int buttons = 0;
        const QMDialogType* type = nullptr;
        std::string firstButton;
        std::string secondButton;
    };

    static QMAlertCatcher* Install() {
        auto* catcher = new QMAlertCatcher;
        QMDialogFactory::SetInstance(catcher);
        return catcher;
    }

    int RunAlert(const std::string& message, const std::string& detail, int buttons, const QMDialogType& type,
                 const std::string& firstButton, const std::string& secondButton) override {
        alerts.push_back({message, detail, buttons, &type, firstButton, secondButton});
        return answer;
    }
    int RunThreeButtonDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                             const std::string&, const std::string&) override {
        return kQMThreeButtonEscape;
    }
    std::unique_ptr<QMChooseDirectoryDialogImp> CreateChooseDirectoryDialog(const QMDirectory&,
                                                                            const std::string&) override {
        return nullptr;
    }
    std::unique_ptr<QMDeprecatedFileWarningDlgImp> CreateDeprecatedFileWarningDialog(const std::string&,
                                                                                      const std::string&) override {
        return nullptr;
    }

    std::vector<Alert> alerts;
    int answer = kQMAlertOK;
};

// Installs an alert catcher for its lifetime.
class QMAlertCatcherScope {
public:
    QMAlertCatcherScope() : catcher(*QMAlertCatcher::Install()) {}
    ~QMAlertCatcherScope() { QMDialogFactory::DestroyInstance(); }
    QMAlertCatcherScope(const QMAlertCatcherScope&) = delete;
    QMAlertCatcherScope& operator=(const QMAlertCatcherScope&) = delete;

    QMAlertCatcher& catcher;
};
