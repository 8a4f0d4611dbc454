// The voices sheet over a script: its three pages edit copies that reach
// the script only on OK.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <memory>

#include "FakeSpeechBinding.h"
#include "QMSPTextData.h"
#include "QMTextToSpeechEngine.h"
#include "QPEditCharacterVoicesSheet.h"
#include "ScriptDocumentSupport.h"

namespace voices_sheet_test {

// Drives the voices sheet through its widgets over a script with three actors and two characters.
// The constructor fills the script before a test builds its sheet, since the sheet works on copies
// taken from it. Tests then select rows, type or click, and read either the sheet's copies or the
// script itself; only accept() followed by ApplyTo() carries edits across. Speech goes to a fake
// binding that records what was spoken, so previews can be checked without sound.
class QPEditCharacterVoicesSheetTest : public testing::Test {
protected:
    QPEditCharacterVoicesSheetTest() {
        QMSPTextData& data = Text().GetTextData();
        // After the voice id come speed and pitch: Ann's 1 and 3 are the values the sliders must
        // show.
        data.GetActors() = {QMActor("Ann", QMVoiceSpec("woman", 1, 3, 1, 2)),
                            QMActor("Bob (the cook)", QMVoiceSpec("man", 2, 2, 0, 2)),
                            QMActor("Cy", QMVoiceSpec("man", 4, 0, 0, 2))};
        data.GetTypefillCharacters() = {QMCharacter("Mary", "Ann"), QMCharacter("JOHN", "Bob (the cook)")};
        // The man's voice is listed first although Ann uses the woman's, so a combo that merely
        // showed its first entry would fail the voice test.
        auto binding = std::make_unique<FakeSpeechBinding>(
            std::vector<QMInstalledVoice>{{"man", "English man", 0, 2}, {"woman", "English woman", 1, 2}});
        // Taken before the move, which leaves binding null. The engine owns the object from then
        // on, so this pointer must not be deleted or used after the engine is gone.
        fake = binding.get();
        engine = std::make_unique<QMTextToSpeechEngine>(std::move(binding));
    }
    QMSPText& Text() { return script.document.GetSPText(); }
    static QStringList Rows(const QListWidget& list) {
        QStringList rows;
        for (int i = 0; i < list.count(); ++i) rows << list.item(i)->text();
        return rows;
    }

    // Members are destroyed in reverse order, so this one outlives the script and the speech
    // engine goes first.
    doctest::Engine txEngine;
    doctest::ScriptDocument script;
    FakeSpeechBinding* fake = nullptr;
    std::unique_ptr<QMTextToSpeechEngine> engine;
};

TEST_F(QPEditCharacterVoicesSheetTest, TheCharactersPageShowsEachCharactersActor) {
    QPEditCharacterVoicesSheet sheet(Text());
    EXPECT_EQ(sheet.Pages()->widget(0), sheet.CharactersPage());
    EXPECT_EQ(sheet.Pages()->tabText(0), "Characters");
    // Names are shown in capitals (\"Mary\" as MARY) and in script order, not sorted.
    EXPECT_EQ(Rows(*sheet.CharacterList()), (QStringList{"MARY", "JOHN"}));
    EXPECT_EQ(sheet.CharacterActorList()->currentItem()->text(), "Ann");
    sheet.CharacterList()->setCurrentRow(1);
    EXPECT_EQ(sheet.CharacterActorList()->currentItem()->text(), "Bob (the cook)");
    // Choosing an actor assigns it to the character selected above, here JOHN, in the sheet's copy
    // only.
    sheet.CharacterActorList()->setCurrentRow(2);
    EXPECT_EQ(sheet.GetCharacters()[1].GetActorName(), "Cy");
    // The script is untouched until OK.
    EXPECT_EQ(Text().GetTextData().GetTypefillCharacters()[1].GetActorName(), "Bob (the cook)");
}

TEST_F(QPEditCharacterVoicesSheetTest, ARenamedActorShowsOnTheCharactersPageAndKeepsItsCharacters) {
    QPEditCharacterVoicesSheet sheet(Text());
    sheet.Pages()->setCurrentIndex(2);
    ASSERT_EQ(sheet.ActorName()->text(), "Ann");
    // With the old name selected, the first key replaces it; otherwise the typed letters would be
    // added to \"Ann\". Key events are used because setText() would not count as an edit by the
    // user.
    sheet.ActorName()->selectAll();
    QTest::keyClicks(sheet.ActorName(), "Anna");
    sheet.Pages()->setCurrentIndex(0);
    EXPECT_EQ(Rows(*sheet.CharacterActorList()), (QStringList{"Anna", "Bob (the cook)", "Cy"}));
    sheet.CharacterList()->setCurrentRow(0);
    // Mary was linked to \"Ann\" by name, so the rename has to be carried over to her link as
    // well.
    EXPECT_EQ(sheet.CharacterActorList()->currentItem()->text(), "Anna");
}

TEST_F(QPEditCharacterVoicesSheetTest, TheActorsPageEditsVoiceSpeedAndPitch) {
    QPEditCharacterVoicesSheet sheet(Text());
    sheet.Pages()->setCurrentIndex(2);
    EXPECT_EQ(sheet.VoiceCombo()->currentText(), "English woman");
    EXPECT_EQ(sheet.SpeedSlider()->value(), 1);
    EXPECT_EQ(sheet.PitchSlider()->value(), 3);
    sheet.VoiceCombo()->setCurrentText("English man");
    sheet.SpeedSlider()->setValue(4);
    const QMVoiceSpec voice = sheet.GetActors()[0].GetVoiceSpec();
    EXPECT_EQ(voice.GetVoiceId(), "man");
    // Ann's gender was 1; it follows the newly chosen voice, while the untouched pitch stays at 3.
    EXPECT_EQ(voice.GetGender(), 0);
    EXPECT_EQ(voice.GetRate(), 4);
    EXPECT_EQ(voice.GetPitch(), 3);
}

TEST_F(QPEditCharacterVoicesSheetTest, DeletingTheLastSelectsTheNewLastAndDeletingTheOnlyOneEmptiesThePage) {
    QPEditCharacterVoicesSheet sheet(Text());
    sheet.Pages()->setCurrentIndex(2);
    sheet.ActorList()->setCurrentRow(2);
    QTest::mouseClick(sheet.DeleteActorButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.ActorList()->currentRow(), 1);
    EXPECT_EQ(sheet.ActorName()->text(), "Bob (the cook)");
    // Two actors are left: this click removes Bob and the next one Ann, which empties the list.
    QTest::mouseClick(sheet.DeleteActorButton(), Qt::LeftButton);
    QTest::mouseClick(sheet.DeleteActorButton(), Qt::LeftButton);
    EXPECT_TRUE(sheet.GetActors().empty());
    EXPECT_EQ(sheet.ActorList()->currentRow(), -1);
    EXPECT_TRUE(sheet.ActorName()->text().isEmpty());
    EXPECT_FALSE(sheet.DeleteActorButton()->isEnabled());
    EXPECT_FALSE(sheet.ActorPreviewButton()->isEnabled());
    sheet.Pages()->setCurrentIndex(0);
    // The characters are still there, but with no actors left there is no voice to preview.
    EXPECT_FALSE(sheet.CharacterPreviewButton()->isEnabled());
}

TEST_F(QPEditCharacterVoicesSheetTest, NewActorsAreNumberedOnFromTheLargest) {
    // Added before the sheet is built, or its copy would miss it. Numbering by count would give
    // \"Actor 5\" with these four; the largest number, 7, gives 8.
    Text().GetTextData().GetActors().push_back(QMActor("Actor 7"));
    QPEditCharacterVoicesSheet sheet(Text());
    sheet.Pages()->setCurrentIndex(2);
    QTest::mouseClick(sheet.NewActorButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.GetActors().back().GetName(), "Actor 8");
    EXPECT_EQ(sheet.ActorList()->currentItem()->text(), "Actor 8");
    EXPECT_EQ(sheet.ActorName()->text(), "Actor 8");
}

TEST_F(QPEditCharacterVoicesSheetTest, PreviewSpeaksTheActorsNameBeforeItsRemarkInItsVoice) {
    QPEditCharacterVoicesSheet sheet(Text());
    sheet.Pages()->setCurrentIndex(2);
    sheet.ActorList()->setCurrentRow(1);
    sheet.PitchSlider()->setValue(4);
    QTest::mouseClick(sheet.ActorPreviewButton(), Qt::LeftButton);
    ASSERT_EQ(fake->spoken.size(), 1u);
    // The name is cut at the parenthesis, so \"(the cook)\" is not spoken, and the space before it
    // stays.
    EXPECT_EQ(fake->spoken[0].text, "Hello, this is Bob ");
    EXPECT_EQ(fake->spoken[0].voice, "man");
    // The slider's 4 replaces Bob's stored 2 although nothing was applied: the preview uses the
    // sheet's copy.
    EXPECT_EQ(fake->spoken[0].pitch, 4);
}

TEST_F(QPEditCharacterVoicesSheetTest, TheNarratorPageStoresItsActorAndTheUncheckedElementsOnOK) {
    {
        QPEditCharacterVoicesSheet sheet(Text());
        sheet.Pages()->setCurrentIndex(1);
        QListWidget& reads = *sheet.NarratorReads();
        // Stops the test if a row is missing, since item(3) is dereferenced below.
        ASSERT_EQ(Rows(reads), (QStringList{"Scene Heading", "Action", "Character", "Dialogue"}));
        for (int i = 0; i < reads.count(); ++i) EXPECT_EQ(reads.item(i)->checkState(), Qt::Checked);
        reads.item(3)->setCheckState(Qt::Unchecked);
        sheet.NarratorActorList()->setCurrentRow(2);
        sheet.accept();
        // A separate step after accept(): the caller hands over the script that receives the
        // edits.
        sheet.ApplyTo(Text());
    }
    const QMVoicePrefs prefs = Text().GetTextData().GetVoicePrefs();
    // The skipped elements are stored, not the ones read, and under capital names: the
    // \"Dialogue\" row becomes DIALOGUE.
    EXPECT_EQ(prefs.GetSkippedElements(), (std::set<std::string>{"DIALOGUE"}));
    EXPECT_EQ(prefs.GetNarrator().GetName(), "Narrator");
    EXPECT_EQ(prefs.GetNarrator().GetActorName(), "Cy");

    // A second sheet built from the same script shows that the stored choices are also read back.
    QPEditCharacterVoicesSheet again(Text());
    again.Pages()->setCurrentIndex(1);
    EXPECT_EQ(again.NarratorReads()->item(3)->checkState(), Qt::Unchecked);
    EXPECT_EQ(again.NarratorReads()->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(again.NarratorActorList()->currentItem()->text(), "Cy");
}

TEST_F(QPEditCharacterVoicesSheetTest, CancelLeavesTheScriptAsItWas) {
    const std::vector<QMActor> before = Text().GetTextData().GetActors();
    QPEditCharacterVoicesSheet sheet(Text());
    sheet.Pages()->setCurrentIndex(2);
    // The first actor is current when the sheet opens, so this deletes Ann, whom the last check
    // looks for in the script.
    QTest::mouseClick(sheet.DeleteActorButton(), Qt::LeftButton);
    sheet.reject();
    ASSERT_EQ(Text().GetTextData().GetActors().size(), before.size());
    EXPECT_EQ(Text().GetTextData().GetActors()[0].GetName(), "Ann");
}

}  // namespace voices_sheet_test
