// Stand-alone rich text documents: the text with its formats and window
// state through the binary form, the files that are refused (and leave the
// open document as it was), the paragraph runs that follow edits and the
// keys that would change the text.

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "QMDataStream.h"
#include "QMException.h"
#include "QMFilePlatformDocument.h"
#include "QMKeyEvent.h"
#include "QMKeyMap.h"
#include "QMMemObject.h"
#include "QMRTDocument.h"
#include "QMWindowState.h"
#include "ScriptDocumentSupport.h"
#include "StreamBytes.h"
#include "../text/DocumentTestSupport.h"

using namespace doctest;

namespace {

// Returns the whole text, with case styles ignored and object marks kept, so tests can compare it
// with the characters inserted, paragraph ends ("\r") included.
std::string RTChars(QMRTDocument& document) {
    QMTxText& text = *document.GetText();
    return text.GetText(QMRangeSpec(0, text.GetTextLength()), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
}

// Writes the document to memory and returns the bytes. The stream has its own scope so that it is
// gone before the block is read. The length is passed explicitly because the binary form contains
// zero bytes, at which a plain C string would end.
std::string RTBytes(QMRTDocument& document) {
    QMMemObject block(1024, 1024);
    {
        QMODataStream out(block);
        document.Write(out);
    }
    return std::string(block.GetData(), static_cast<size_t>(block.GetLength()));
}

void ReadRT(QMRTDocument& document, const std::string& bytes) {
    document.ReadFromMemory(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// Where the header's kind stands: container 8, record head 12, maker and
// creator strings 19 + 13, template flag 2.
constexpr size_t kKindAt = 54;

// The source document holds two paragraphs: "Dear Ann," at 0 to 9, its "\r" at 9, and "The rain
// came." from 10 to 24. Style 1 covers only "Dear". Several tests rely on these offsets. The peer
// is declared last so that its document is destroyed before the engine and the environment.
class QMRTDocumentTest : public testing::Test {
protected:
    QMRTDocumentTest() : peer(std::make_unique<QMRTDocument>()) {
        Source().GetText()->InsertText("Dear Ann,\rThe rain came.", QMRangeSpec(0, 0), QMKeepFormat::kNo,
                                       QMRedraw::kNo);
        Source().GetText()->SetCharFormat(QMFontDesc::QMFontDescWithStyles(1), QMRangeSpec(0, 4), QMPrepareUndo::kNo);
    }
    QMRTDocument& Source() { return static_cast<QMRTDocument&>(*peer.GetDocument()); }

    DocumentEnvironment environment;
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QMFilePlatformDocument peer;
};

TEST_F(QMRTDocumentTest, ANewTextIsIndentedAnInchFromEitherEdge) {
    QMRTDocument document;
    const QMParagraphDesc format = document.GetText()->GetParagraphFormat(QMRangeSpec(0, 0));
    EXPECT_EQ(format.GetLeftIndent(), 72);
    // The right indent is a position measured from the left edge, not a margin width: a page 612
    // points wide would give 540.
    EXPECT_EQ(format.GetRightIndent(), document.GetRichText().GetPageSize().WidthInPoints() - 72);
}

TEST_F(QMRTDocumentTest, TheTextAndItsFormatsComeBackFromTheBinaryForm) {
    const std::string bytes = RTBytes(Source());
    EXPECT_EQ(bytes.substr(0, 4), "\xA7\xA7\xA7\xA7");
    // Three 32-bit values stand side by side from kKindAt: the kind (2 for this document), the
    // version that wrote the file, and the version needed to read it. The tests below patch them
    // at offsets 0, 4 and 8.
    EXPECT_EQ(bytes.substr(kKindAt, 12), Int32Bytes(2) + Int32Bytes(500) + Int32Bytes(500));

    QMRTDocument copy;
    ReadRT(copy, bytes);
    EXPECT_EQ(RTChars(copy), "Dear Ann,\rThe rain came.");
    EXPECT_EQ(copy.GetText()->GetCharFormat(QMRangeSpec(0, 4)).GetStyle() & 1, 1);
    // Characters 5 to 8, "Ann", lie outside the styled range, so the style must not have spread
    // while reading.
    EXPECT_EQ(copy.GetText()->GetCharFormat(QMRangeSpec(5, 8)).GetStyle() & 1, 0);
    // The length the copy reports for itself must equal the number of bytes actually written.
    EXPECT_EQ(copy.GetStreamLength(), int32_t(bytes.size()));
}

TEST_F(QMRTDocumentTest, TheWindowStateComesBackOnlyForADocumentThatIsNoTemplate) {
    const QMWindowState state = QMWindowState::QMWindowStateWithValues(kQMShowMaximized, QMRect(10, 20, 300, 400), true);
    peer.SetWindowState(state);
    for (const bool isTemplate : {false, true}) {
        Source().SetSavedAsTemplate(isTemplate);
        // The target needs a peer of its own, since the window state is set on the platform
        // document and not on the text document.
        QMFilePlatformDocument target(std::make_unique<QMRTDocument>());
        ReadRT(static_cast<QMRTDocument&>(*target.GetDocument()), RTBytes(Source()));
        // For a template the rectangle must differ from the saved one, while the template flag
        // itself still comes back.
        EXPECT_EQ(target.GetDocument()->GetWindowState().GetRect() == state.GetRect(), !isTemplate) << isTemplate;
        EXPECT_EQ(target.GetDocument()->IsTemplate(), isTemplate);
    }
}

TEST_F(QMRTDocumentTest, RefusedFilesLeaveTheOpenDocumentAsItWas) {
    const std::string good = RTBytes(Source());
    std::string script = good;
    script.replace(kKindAt, 4, Int32Bytes(1));
    std::string newer = good;
    // The needed version stands 8 bytes after the kind. 501 is one above the 500 that this program
    // writes, the smallest step that must be refused.
    newer.replace(kKindAt + 8, 4, Int32Bytes(501));
    struct Case {
        const char* what;
        std::string bytes;
        // type_info cannot be copied, but its objects live until the program ends, so a reference
        // is enough.
        const std::type_info& error;
    };
    const Case cases[] = {
        {"plain text", "Just some words, no signature.", typeid(QMNotAQuillmateFileException)},
        {"empty", "", typeid(QMNotAQuillmateFileException)},
        {"signature after a 128-byte prefix", std::string(128, 'x') + good, typeid(QMNotAQuillmateFileException)},
        {"a script's header", script, typeid(QMNotAQuillmateFileException)},
        {"needs a newer version", newer, typeid(QMFileVersionException)},
        {"cut short inside the text", good.substr(0, good.size() / 2), typeid(QMException)},
    };
    for (const Case& c : cases) {
        QMRTDocument target;
        target.GetText()->InsertText("Mine.", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        try {
            ReadRT(target, c.bytes);
            ADD_FAILURE() << c.what << " was read";
        } catch (const QMException& error) {
            // The exception is caught by reference, so typeid gives its actual class. The
            // comparison is exact: the row that expects QMException fails if a derived class is
            // thrown.
            EXPECT_EQ(typeid(error), c.error) << c.what << ": " << error.what();
            if (typeid(error) == typeid(QMNotAQuillmateFileException)) {
                EXPECT_STREQ(error.what(), "File header indicates that this is not a Quillmate file.");
            }
        }
        // The file cut in half fails only after its header has been accepted, so reading must not
        // touch the open text until the whole file has been read.
        EXPECT_EQ(RTChars(target), "Mine.") << c.what;
    }
}

TEST_F(QMRTDocumentTest, CanOpenAsTextByKindAndVersions) {
    const std::string good = RTBytes(Source());
    struct Case {
        int32_t kind, version, needed;
        bool opens;
    };
    // The kind must be 2 and the needed version no higher than 500. A later writing version is no
    // obstacle by itself, as 600 with 500 needed opens, but a file written by 499 that needs 500
    // is refused.
    for (const Case& c : {Case{2, 500, 500, true}, Case{2, 600, 500, true}, Case{1, 500, 500, false},
                          Case{2, 500, 501, false}, Case{2, 499, 500, false}}) {
        std::string bytes = good;
        bytes.replace(kKindAt, 12, Int32Bytes(c.kind) + Int32Bytes(c.version) + Int32Bytes(c.needed));
        QMMemObject block(int32_t(bytes.size()), 16);
        block.Write(bytes.data(), int32_t(bytes.size()));
        QMIDataStream in(block);
        EXPECT_EQ(QMRTDocument::CanOpenAsText(in), c.opens) << c.kind << " " << c.version << " " << c.needed;
    }
    QMMemObject prefixed(1024, 1024);
    const std::string withPrefix = std::string(128, 'x') + good;
    prefixed.Write(withPrefix.data(), int32_t(withPrefix.size()));
    QMIDataStream in(prefixed);
    // The signature must stand at the very start; it is not searched for behind the 128 extra
    // bytes. ReadFromMemory refuses the same bytes above.
    EXPECT_FALSE(QMRTDocument::CanOpenAsText(in));
}

TEST_F(QMRTDocumentTest, ParagraphRunsFollowEdits) {
    QMRTText& text = Source().GetRichText();
    QMTextParagraphDataMgr& runs = text.GetParagraphDataMgr();
    QMTextParagraphRun run;
    // Offset 12 lies inside the second paragraph, and the run is stretched to that whole
    // paragraph, 10 to 24.
    runs.SetRunData(run, 12);  // "The rain came."
    text.InsertText("Hi.\r", QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
    // The four inserted characters form a new first paragraph, which gets no run of its own. The
    // existing run moves from 10 to 14 and its end from 24 to 28, the new text length.
    ASSERT_EQ(runs.GetRunCount(), 1);
    EXPECT_EQ(runs.GetRun(0)->GetStart(), 14);
    EXPECT_EQ(runs.GetRun(0)->GetEnd(), int32_t(text.GetTextLength()));

    struct OtherRun : QMAbstractParagraphRun {};
    // Assign accepts only a run of its own class; another class derived from the same base throws
    // instead of being copied in part.
    EXPECT_THROW(run.Assign(OtherRun()), std::bad_cast);
}

TEST_F(QMRTDocumentTest, KeysThatWouldEditTheText) {
    const auto character = [](char c) { return QMKey::QMKeyFromCharacter(c, 0); };
    const auto event = [](const QMKey& key, QMModifiers modifiers = QMModifiers::kNone) {
        return QMKeyEvent(modifiers, QMClockValue(), key);
    };
    QMRTText& text = Source().GetRichText();
    const QMModifiers control = QMModifiers::kControl;
    EXPECT_TRUE(text.WouldEditOnKey(event(character('a'))));
    EXPECT_FALSE(text.WouldEditOnKey(event(character('a'), control)));
    // The answer depends on the document's state as well as on the key: "1" gives false here but
    // true once the document is read-only.
    EXPECT_FALSE(text.WouldEditOnKey(event(character('1'))));

    // From here on Home and End give true, while the Up and Right arrows give false.
    Source().SetReadOnly(true);
    EXPECT_TRUE(text.WouldEditOnKey(event(QMKey::QMKeyFromCode(QMKeyCodes::kHome))));
    EXPECT_TRUE(text.WouldEditOnKey(event(QMKey::QMKeyFromCode(QMKeyCodes::kEnd))));
    EXPECT_TRUE(text.WouldEditOnKey(event(character('1'))));
    EXPECT_FALSE(text.WouldEditOnKey(event(QMKey::QMKeyFromCode(QMKeyCodes::kUpArrow))));
    EXPECT_FALSE(text.WouldEditOnKey(event(QMKey::QMKeyFromCode(QMKeyCodes::kRightArrow))));
}

}  // namespace
