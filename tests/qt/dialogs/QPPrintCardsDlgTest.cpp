// The Print Cards dialog and its Printing Adjustments, run modally in a
// live event loop: what the card printer reads after the writer closes them.

#include "QPPrintCardsDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AlertRecorder.h"
#include "QMDialogFactory.h"
#include "QMMeasurement.h"
#include "QPPrintAdjust.h"

namespace {

// Answers the next modal dialog with `answer`.
void AnswerCards(const std::function<void(QDialog*)>& answer) {
    // Call this before the dialog is opened, once for each opening: exec() blocks, and the queued
    // zero timer fires in the event loop that it starts. The callback is copied since it runs
    // after this function has returned.
    QTimer::singleShot(0, [answer] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        answer(shown);
    });
}

class QPPrintCardsDlgTest : public testing::Test {
protected:
    // With the recorder installed, alerts are collected as texts instead of opening another modal
    // box. The body runs after the members are initialized, so the null default of alerts does not
    // undo this assignment.
    QPPrintCardsDlgTest() { QMDialogFactory::SetInstance(alerts = new qmtest::AlertRecorder); }
    ~QPPrintCardsDlgTest() override { QMDialogFactory::DestroyInstance(); }

    qmtest::AlertRecorder* alerts = nullptr;
    // One dialog object serves every opening in a test, which is how the tests see what carries
    // over from one to the next.
    QPPrintCardsDlg cards;
};

TEST_F(QPPrintCardsDlgTest, EveryOpeningStartsFromIndexCardsAndKeepsTheCheckBoxes) {
    AnswerCards([](QDialog* shown) {
        // click() also emits clicked, as a real press does, whereas setChecked() would only change
        // the state.
        shown->findChild<QRadioButton*>("custom")->click();
        EXPECT_FALSE(shown->findChild<QComboBox*>("cardSize")->isEnabled());
        EXPECT_TRUE(shown->findChild<QComboBox*>("across")->isEnabled());
        shown->findChild<QComboBox*>("across")->setCurrentText("2");
        shown->findChild<QComboBox*>("down")->setCurrentText("4");
        shown->findChild<QCheckBox*>("frameCards")->setChecked(true);
        shown->findChild<QCheckBox*>("selectedOnly")->setChecked(true);
        shown->accept();
    });
    ASSERT_EQ(cards.exec(), QDialog::Accepted);
    EXPECT_EQ(cards.Choices().GetLayout(), int(QMCardLayout::kCustom));
    EXPECT_EQ(cards.Choices().GetCardsAcross(), 2);
    EXPECT_EQ(cards.Choices().GetCardsDown(), 4);
    EXPECT_TRUE(cards.Choices().GetFrameCards());
    EXPECT_TRUE(cards.Choices().GetSelectedCardsOnly());

    // The second opening drops the custom layout and its grid of 2 by 4 for index cards at 3 by 5.
    // The frame box stays checked but can no longer be changed.
    AnswerCards([](QDialog* shown) {
        EXPECT_TRUE(shown->findChild<QRadioButton*>("indexCards")->isChecked());
        EXPECT_EQ(shown->findChild<QComboBox*>("cardSize")->currentText(), "3x5");
        EXPECT_EQ(shown->findChild<QComboBox*>("across")->currentText(), "3");
        EXPECT_EQ(shown->findChild<QComboBox*>("down")->currentText(), "5");
        EXPECT_TRUE(shown->findChild<QCheckBox*>("frameCards")->isChecked());
        EXPECT_FALSE(shown->findChild<QCheckBox*>("frameCards")->isEnabled());
        shown->accept();
    });
    ASSERT_EQ(cards.exec(), QDialog::Accepted);
    EXPECT_EQ(cards.Choices().GetLayout(), int(QMCardLayout::kIndexCards));
    // Accepting stores the grid shown, so the 2 and 4 of the first run are overwritten.
    EXPECT_EQ(cards.Choices().GetCardsAcross(), 3);
    EXPECT_EQ(cards.Choices().GetCardsDown(), 5);
}

TEST_F(QPPrintCardsDlgTest, IndexCardsPutTheSizeBackTo3x5) {
    AnswerCards([](QDialog* shown) {
        auto* size = shown->findChild<QComboBox*>("cardSize");
        size->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated, which Qt keeps for a choice made by the user,
        // so the test sends it itself.
        emit size->activated(1);
        shown->findChild<QRadioButton*>("indexCardPaper")->click();
        EXPECT_FALSE(size->isEnabled());
        shown->findChild<QRadioButton*>("indexCards")->click();
        EXPECT_EQ(size->currentText(), "3x5");
        shown->accept();
    });
    ASSERT_EQ(cards.exec(), QDialog::Accepted);
    EXPECT_EQ(cards.Choices().GetCardSize(), int(QMCardSize::k3x5));
}

// Choosing a layout again shows the choices again: the grid the writer
// picked stays.
TEST_F(QPPrintCardsDlgTest, CustomChosenAgainKeepsThePickedGrid) {
    AnswerCards([](QDialog* shown) {
        auto* custom = shown->findChild<QRadioButton*>("custom");
        custom->click();
        shown->findChild<QComboBox*>("across")->setCurrentText("6");
        shown->findChild<QComboBox*>("down")->setCurrentText("1");
        // The button is already checked, so this click emits clicked but not toggled. Whatever it
        // refreshes must leave the 6 and the 1 alone.
        custom->click();
        EXPECT_EQ(shown->findChild<QComboBox*>("across")->currentText(), "6");
        EXPECT_EQ(shown->findChild<QComboBox*>("down")->currentText(), "1");
        shown->accept();
    });
    ASSERT_EQ(cards.exec(), QDialog::Accepted);
    EXPECT_EQ(cards.Choices().GetCardsAcross(), 6);
    EXPECT_EQ(cards.Choices().GetCardsDown(), 1);
}

TEST_F(QPPrintCardsDlgTest, AdjustmentsAreKeptInHundredthsOfAnInch) {
    // A number without a unit is read as inches. 0.7 cm is about 0.2756 inch, or 27.56 hundredths,
    // which rounds to 28. In floating point 0.29 * 100 falls just below 29, so cutting off the
    // fraction would give 28.
    const struct {
        const char* typed;
        double stored;
    } cases[] = {{"0.25", 25}, {"0.29 in", 29}, {"0.7 cm", 28}, {"-1", -100}};
    for (const auto& c : cases) {
        AnswerCards([&](QDialog* shown) {
            shown->findChild<QLineEdit*>("horizontal")->setText(c.typed);
            shown->accept();
        });
        // Blocks until the queued answer has closed the dialog, so the choices can be read
        // straight after it.
        cards.RunAdjustments();
        EXPECT_EQ(cards.Choices().GetHorizontalAdjustment(), c.stored) << c.typed;
        EXPECT_EQ(cards.Choices().GetVerticalAdjustment(), 0) << c.typed;
    }
    // Shown again in inches on the next opening.
    AnswerCards([](QDialog* shown) {
        shown->findChild<QLineEdit*>("horizontal")->setText("0.25");
        shown->accept();
    });
    cards.RunAdjustments();
    AnswerCards([](QDialog* shown) {
        // Reading the text back as a measurement keeps the check free of how the field writes it:
        // 25 stored hundredths must come back as 0.25 inch.
        const QMMeasurement shownValue(shown->findChild<QLineEdit*>("horizontal")->text().toStdString(), 0);
        EXPECT_DOUBLE_EQ(shownValue.GetInches(), 0.25);
        // This opening only looks at the field, so it is cancelled.
        shown->reject();
    });
    cards.RunAdjustments();
    EXPECT_TRUE(alerts->alerts.empty());
}

// Printing Adjustments is reached from the Print Cards dialog's own button.
TEST_F(QPPrintCardsDlgTest, TheAdjustmentsButtonRunsThePrintingAdjustments) {
    bool adjusted = false;
    // Three answers are nested, one for each step. The second is queued before the button is
    // clicked, because the click opens a modal dialog of its own; the third is queued after that
    // dialog is accepted, so that it finds Print Cards as the active modal window again.
    AnswerCards([&](QDialog* shown) {
        auto* button = shown->findChild<QPushButton*>("adjustments");
        ASSERT_NE(button, nullptr);
        // The ampersand marks the mnemonic and is part of what text() returns.
        EXPECT_EQ(button->text(), "Printing Ad&justments...");
        AnswerCards([&](QDialog* adjust) {
            adjusted = dynamic_cast<QPPrintAdjust*>(adjust) != nullptr;
            adjust->findChild<QLineEdit*>("vertical")->setText("0.5");
            adjust->accept();
            // Back in the Print Cards dialog, which prints.
            AnswerCards([](QDialog* cardsShown) { cardsShown->accept(); });
        });
        // Does not return until the adjustments dialog has closed.
        button->click();
    });
    ASSERT_EQ(cards.exec(), QDialog::Accepted);
    EXPECT_TRUE(adjusted);
    // 0.5 inch is kept as 50 hundredths.
    EXPECT_EQ(cards.Choices().GetVerticalAdjustment(), 50);
}

TEST_F(QPPrintCardsDlgTest, AnAdjustmentThatCannotBeTakenKeepsTheDialogOpen) {
    const struct {
        const char* typed;
        const char* alert;
    } cases[] = {
        {"abc", "Please enter a valid measurement."},
        {"3 cm", "Please limit your measurement between -2.5 cm and 2.5 cm."},
    };
    for (const auto& c : cases) {
        // Both cases share one recorder, so it is emptied for the count of one alert to hold in
        // the second case as well.
        alerts->alerts.clear();
        bool stayedOpen = false;
        AnswerCards([&](QDialog* shown) {
            shown->findChild<QLineEdit*>("vertical")->setText(c.typed);
            shown->accept();
            // Visibility is read between accept() and reject(): a refused value leaves the dialog
            // up, and reject() then ends it so that RunAdjustments() can return.
            stayedOpen = shown->isVisible();
            shown->reject();
        });
        cards.RunAdjustments();
        EXPECT_TRUE(stayedOpen) << c.typed;
        ASSERT_EQ(alerts->alerts.size(), 1u) << c.typed;
        EXPECT_EQ(alerts->alerts[0], c.alert);
        // A refused entry never reaches the choices, which keep their starting value of 0.
        EXPECT_EQ(cards.Choices().GetVerticalAdjustment(), 0) << c.typed;
    }
}

}  // namespace
