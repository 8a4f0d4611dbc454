// The thesaurus window without a thesaurus: its message, the word history
// and the phrase a click in the entries takes.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTextBrowser>

#include <string>
#include <vector>

#include "QMSpellCheckEngineImp.h"
#include "QPThesaurusDlg.h"

namespace {

struct NoThesaurus {
    NoThesaurus() {
        QMSpellCheckEngineImp::SetInstance(&engine);
        QPThesaurusDlg::ClearHistory();
    }
    ~NoThesaurus() { QMSpellCheckEngineImp::SetInstance(nullptr); }
    QMNullSpellCheckEngine engine;
};

TEST(QPThesaurusDlgTest, WithoutAThesaurusTheWindowSaysSoAndAWordIsNotFound) {
    NoThesaurus none;
    QPThesaurusDlg dialog(nullptr);
    EXPECT_EQ(dialog.fView->toPlainText().toStdString(), QPThesaurusDlg::kNoThesaurus);
    dialog.fWord->setCurrentText(QStringLiteral("happy"));
    dialog.LookUp();
    EXPECT_EQ(dialog.fView->toPlainText().toStdString(),
              std::string(QPThesaurusDlg::kNotFound) + "\n" + QPThesaurusDlg::kSuggestions + ": " +
                  QPThesaurusDlg::kNothingFound);
}

TEST(QPThesaurusDlgTest, TheHistoryKeepsTheTenNewestWordsAndALookedUpWordMovesToTheFront) {
    NoThesaurus none;
    QPThesaurusDlg dialog(nullptr);
    for (int i = 0; i < 11; ++i) {
        dialog.fWord->setCurrentText(QString::number(i));
        dialog.LookUp();
    }
    EXPECT_EQ(QPThesaurusDlg::History(),
              (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_EQ(dialog.fWord->count(), 10);
    dialog.fWord->setCurrentText(QStringLiteral("5"));
    dialog.LookUp();
    EXPECT_EQ(QPThesaurusDlg::History().front(), "5");
    EXPECT_EQ(QPThesaurusDlg::History().size(), 10u);
    // Choosing a word from the list shows it and leaves the order.
    const std::vector<std::string> before = QPThesaurusDlg::History();
    dialog.fWord->activated(3);
    EXPECT_EQ(QPThesaurusDlg::History(), before);
}

TEST(QPThesaurusDlgTest, AClickTakesThePhraseBetweenCommasAndColons) {
    const std::u16string text = u"1) adj: fortunate\nSynonyms: good luck, blessed, happy go\nEnd";
    struct Case {
        std::u16string at;  // the click lands on the first character of this
        int shift;          // ... moved by this many characters
        std::u16string phrase;
    };
    const std::vector<Case> cases = {
        {u"blessed", 2, u"blessed"},
        {u"luck", 1, u"good luck"},  // a phrase of several words whole
        {u", blessed", 0, u"good luck"},  // right before a comma: the phrase before it
        {u"happy", 0, u"happy go"},
        {u"End", 3, u"End"},  // the end of the text: the last phrase
        {u"fortunate", 0, u"fortunate"},
    };
    for (const Case& c : cases) {
        const auto at = static_cast<int32_t>(text.find(c.at)) + c.shift;
        const auto [start, end] = QPThesaurusDlg::ClickedPhrase(text, at);
        EXPECT_EQ(text.substr(size_t(start), size_t(end - start)), c.phrase)
            << std::string(c.at.begin(), c.at.end());
    }
    EXPECT_EQ(QPThesaurusDlg::ClickedPhrase(u"", 0), std::make_pair(0, 0));
}

}  // namespace
