// Return and Tab at the very end of a script, where the new paragraph is the
// empty one after the text's last return, through the script pane's keys
// over the real text object.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMScriptPaneKeyHandlers.h"
#include "TxLineRecord.h"
#include "TxMeasureCache.h"
#include "TxTextBlock.h"
#include "TypefillScript.h"

namespace {

namespace Keys = QMKeyCodes;

struct EndLine {
    int32_t offset = 0;
    uint16_t flags = 0;
    TxRect rect;
    friend bool operator==(const EndLine&, const EndLine&) = default;
};

std::ostream& operator<<(std::ostream& out, const EndLine& l) {
    return out << "{" << l.offset << " (" << l.rect.left << "," << l.rect.right << ")}";
}

class QMScriptEndKeysTest : public ::testing::Test {
protected:
    TypefillScript s;
    QMScriptPaneKeyHandlerFactory keys{s.Text()};

    QMScriptEndKeysTest() {
        // Return after a cue starts its dialogue, after dialogue action.
        QMElementList& list = s.script->GetElementList();
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            QMElement& element = list.At(i);
            if (element.GetName() == "Character") element.SetReturnKey("Dialogue");
            if (element.GetName() == "Dialogue") element.SetReturnKey("Action");
        }
    }

    void Press(uint32_t code) {
        keys.CreateKeyHandler(s.pane, QMKeyEvent(QMModifiers::kNone, 0, QMKey::QMKeyFromCode(code)))->HandleKey();
    }
    // Every laid-out line piece of the text, as it stands.
    std::vector<EndLine> Lines() {
        s.Tx().LayOutAll();
        const TxDocRef document = s.Tx().GetEngineDocument();
        std::vector<EndLine> lines;
        for (int32_t b = 0; b < TxGetTextBlockCount(document); ++b) {
            const TxTextBlock block = TxGetTextBlock(document, b);
            for (const TxLineRecord& r : TxCopyLineRecords(block))
                if (r.flags != kTxPieceTerminator) lines.push_back({block.start + r.offset, r.flags, r.rect});
        }
        return lines;
    }
    // The same text laid out from scratch.
    std::vector<EndLine> FreshLines() {
        const TxDocRef document = s.Tx().GetEngineDocument();
        TxForgetDocumentMeasures(document);
        for (int32_t b = 0; b < TxGetTextBlockCount(document); ++b) {
            TxTextBlock block = TxGetTextBlock(document, b);
            block.flags = kTxBlockNew;
            block.endState = TxLineRecord{};
            block.bounds = TxRect{};
            TxSetTextBlock(document, b, block);
        }
        return Lines();
    }
    // The left edge of the line that starts at the offset.
    int32_t LeftOfLineAt(int32_t offset) {
        for (const EndLine& line : Lines())
            if (line.offset == offset) return line.rect.left;
        return -1;
    }
    void Type(const std::string& chars) {
        for (char c : chars)
            keys.CreateKeyHandler(s.pane, QMKeyEvent(QMKey::QMKeyFromCharacter(static_cast<unsigned char>(c), 0)))
                ->HandleKey();
    }
};

// Return after the last cue: an empty Dialogue paragraph, laid out at the
// Dialogue indent; Tab makes it a parenthetical; each undoes in one step.
TEST_F(QMScriptEndKeysTest, ReturnAndTabAtTheScriptsEndGiveTheLastParagraphItsElement) {
    s.PutAndGoToEnd({{"Hi.", "Dialogue"}, {"BOB", "Character"}});
    const int32_t dialogueLeft = LeftOfLineAt(0);

    Press(Keys::kEnter);
    ASSERT_EQ(s.Chars(), "Hi.\rBOB\r");
    EXPECT_EQ(s.Caret(), 8);
    EXPECT_EQ(s.Name(8), "Dialogue");
    EXPECT_EQ(s.Name(4), "Character") << "the cue keeps its element";
    EXPECT_EQ(LeftOfLineAt(8), dialogueLeft);
    EXPECT_EQ(Lines(), FreshLines());

    Press(Keys::kTab);
    EXPECT_EQ(s.Chars(), "Hi.\rBOB\r()");
    EXPECT_EQ(s.Name(8), "Parenthetical");
    EXPECT_EQ(s.Name(4), "Character");
    EXPECT_NE(LeftOfLineAt(8), dialogueLeft);
    EXPECT_EQ(Lines(), FreshLines());

    s.undoStack.UndoLast();
    EXPECT_EQ(s.Chars(), "Hi.\rBOB\r");
    EXPECT_EQ(s.Name(8), "Dialogue");
    EXPECT_EQ(LeftOfLineAt(8), dialogueLeft);
    EXPECT_EQ(Lines(), FreshLines());
    s.undoStack.UndoLast();
    EXPECT_EQ(s.Chars(), "Hi.\rBOB");
    EXPECT_EQ(s.Name(4), "Character");
    EXPECT_EQ(Lines(), FreshLines());
}

// Typing into the empty last paragraph keeps the element it was given.
TEST_F(QMScriptEndKeysTest, TypingIntoTheLastParagraphKeepsItsElement) {
    s.PutAndGoToEnd({{"BOB", "Character"}});
    Press(Keys::kEnter);
    Type("Hi.");
    EXPECT_EQ(s.Chars(), "BOB\rHi.");
    EXPECT_EQ(s.Name(4), "Dialogue");
    EXPECT_EQ(s.Name(0), "Character");
}

}  // namespace
