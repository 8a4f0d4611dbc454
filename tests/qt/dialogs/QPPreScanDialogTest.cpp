// The question before printing, shown modally in a live event loop and
// answered by clicking its buttons and check boxes as the writer would.

#include "QPPreScanDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "QPFormatAssistantFactory.h"

namespace {

template <class Widget>
Widget* FindByText(QWidget* dialog, const QString& text) {
    for (Widget* widget : dialog->findChildren<Widget*>())
        if (widget->text() == text) return widget;
    return nullptr;
}

// Runs `answer` on the question once it is shown modally.
void AnswerWhenShown(const std::function<void(QWidget*)>& answer) {
    QTimer::singleShot(0, [answer] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

struct Answer {
    const char* button;  // null: Escape; "close": the window's close box
    bool doNotAsk;
    bool turnOff;
    QMPreScanChoice choice;
};

TEST(QPPreScanDialog, AnswersWithTheButtonClickedAndTheBoxesChecked) {
    const Answer answers[] = {
        {"&Scan Now", true, false, QMPreScanChoice::kScanNow},
        {"&Print Now", false, true, QMPreScanChoice::kPrintNow},
        // Closing the question prints without a scan and keeps the boxes.
        {nullptr, false, false, QMPreScanChoice::kPrintNow},
        {"close", true, false, QMPreScanChoice::kPrintNow},
        {"close", false, true, QMPreScanChoice::kPrintNow},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.button ? a.button : "Escape");
        const std::unique_ptr<QMPreScanDialogImp> question = QPFormatAssistantFactory().CreatePreScanDialog();
        AnswerWhenShown([a](QWidget* dialog) {
            if (a.doNotAsk)
                FindByText<QCheckBox>(dialog, "&Do not ask me this again but always scan before printing.")->click();
            if (a.turnOff) FindByText<QCheckBox>(dialog, "Turn Format Assistant &off")->click();
            if (a.button && std::string(a.button) == "close")
                dialog->close();  // what the window manager's close box asks for
            else if (a.button)
                FindByText<QPushButton>(dialog, a.button)->click();
            else
                static_cast<QDialog*>(dialog)->reject();
        });
        EXPECT_EQ(question->Run(), a.choice);
        EXPECT_EQ(question->GetDoNotAsk(), a.doNotAsk);
        EXPECT_EQ(question->GetTurnOff(), a.turnOff);
    }
}

TEST(QPPreScanDialog, ShowsTheQuestionWithScanNowAsTheDefault) {
    QPPreScanDialog question;
    EXPECT_EQ(question.windowTitle(), "Format Assistant");
    EXPECT_NE(FindByText<QLabel>(&question,
                                 "Format Assistant can scan your script for any formatting errors so you can correct "
                                 "them before printing.  What do you want to do?"),
              nullptr);
    QPushButton* scan = FindByText<QPushButton>(&question, "&Scan Now");
    QPushButton* print = FindByText<QPushButton>(&question, "&Print Now");
    ASSERT_NE(scan, nullptr);
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(scan->isDefault());
    EXPECT_FALSE(print->isDefault());
    EXPECT_FALSE(question.GetDoNotAsk());
    EXPECT_FALSE(question.GetTurnOff());
}

}  // namespace
