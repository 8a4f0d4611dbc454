// The clipboard shared with other programs: what this program puts there
// another process reads, and what another process puts there this program
// pastes. The other process is xclip, on the virtual X server that main.cpp
// runs the tests on.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "QMClipboardAccess.h"
#include "QMClipboardFormats.h"
#include "QMException.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMProgramRangeSpecs.h"
#include "QMTxEngine.h"
#include "QMTxScrapText.h"
#include "QMTxText.h"
#include "QPClipboard.h"
#include "TxTestGraphics.h"
#include "XclipSupport.h"

namespace {

// The name under which Qt offers the program's own scrap format to other X programs; xclip has to
// use it letter for letter.
const QString kScrapMime = QStringLiteral("application/x-qt-windows-mime;value=\"Quillmate 6.0\"");

// Takes the length from the block, so zero bytes inside the data or at its end are kept.
std::string Bytes(const QMMemObject& block) { return std::string(block.GetData(), size_t(block.GetLength())); }

// Uses the test graphics platform, since these tests look at clipboard bytes and text, not at
// pixels.
class QPClipboardProcessTest : public testing::Test {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("QM_UNDER_XVFB")) GTEST_SKIP() << "needs xvfb-run and xclip";
        QMRegisterClipboardFormats();
        QMClipboardImp::SetInstance(&clipboard);
        // Comes after the instance is set and empties what an earlier test left on the shared X
        // clipboard.
        ClearClipboard();
    }
    void TearDown() override { QMClipboardImp::SetInstance(nullptr); }

    static std::string Text(QMTxText& text) {
        return text.GetText(QMProgramRangeSpecs::Document(), QMCaseStyles::kIgnore, QMObjectMarks::kKeep);
    }
    // Inserts at offset 0, so in a text that already has characters the new ones would land in
    // front of them.
    static void Put(QMTxText& text, const std::string& chars) {
        text.InsertTextRaw(chars, QMRangeSpec::QMRangeSpecAtOffset(0));
    }
    // Another process offers the bytes; answers once this one sees them.
    static bool OfferedElsewhere(const QMFourCharCode& format, const QStringList& type, const std::string& bytes,
                                 const std::string& seen) {
        Xclip(type, QByteArray(bytes.data(), qsizetype(bytes.size())), QMOwner::kStaysInBackground);
        // Waits for the contents, not just for the format, since xclip takes the clipboard over in
        // its own time. The two strings differ where the clipboard converts: plain text goes out
        // as UTF-8 and is seen as single-byte characters with a zero at the end.
        return WaitFor([&] { return Bytes(*GetDataFromClipboard(format)) == seen; });
    }

    // Declared before the engine so that the platform is there when the engine starts and is still
    // there when it ends.
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QPClipboard clipboard;
};

}  // namespace

TEST_F(QPClipboardProcessTest, PlainTextPutHereIsReadByAnotherProcess) {
    // In Windows-1252, E9 is é and 93 and 94 are the curly quotes; the other process must get them
    // as UTF-8.
    PutStringOnClipboard("Caf\xE9 \x93ok\x94");
    EXPECT_EQ(Xclip({QStringLiteral("-o")}).toStdString(), "Café “ok”");
}

TEST_F(QPClipboardProcessTest, TextPutThereByAnotherProcessPastesAsPlainText) {
    // The length is given as 20 because a plain literal would stop at its zero: 15 characters up
    // to the dash, the dash as one byte, 3 more, and the zero.
    ASSERT_TRUE(OfferedElsewhere(QMClipboardFormats::PlainText(), {QStringLiteral("-i")}, "from elsewhere — ok",
                                 std::string("from elsewhere \x97 ok\0", 20)));
    EXPECT_FALSE(IsFormatOnClipboard(QMClipboardFormats::ScriptText()));
    QMTxText text(nullptr, nullptr);
    Put(text, "Paste: ");
    std::string pasted = Bytes(*GetDataFromClipboard(QMClipboardFormats::PlainText()));
    pasted.pop_back();  // the terminating zero
    // Offset 7 is the end of "Paste: ", so nothing is replaced and the text is appended.
    text.ReplaceText(pasted, QMRangeSpec::QMRangeSpecAtOffset(7));
    EXPECT_EQ(Text(text), "Paste: from elsewhere \x97 ok");
}

TEST_F(QPClipboardProcessTest, AScrapCrossesToAnotherProcessAndBackByteForByte) {
    QMTxText source(nullptr, nullptr);
    Put(source, "One. Two\r");
    // Copies "One." without the blank that follows it.
    const std::unique_ptr<QMTxScrapText> scrap = source.CopyRange(QMRangeSpec(0, 4));
    PutObjectOnClipboard(QMClipboardFormats::ScriptText(), *scrap);
    QMMemObject record(0, 256);
    {
        // The inner block ends the stream before the record is read. The record is the scrap as
        // this program writes it, the reference for the bytes that cross.
        QMOStream out(record);
        out.WriteObject(*scrap);
    }
    const QByteArray read = Xclip({QStringLiteral("-o"), QStringLiteral("-t"), kScrapMime});
    ASSERT_EQ(std::string(read.constData(), size_t(read.size())), Bytes(record));

    // The same bytes are about to be offered again. Without clearing, the wait could be satisfied
    // by this program's own scrap before xclip has taken over.
    ClearClipboard();
    ASSERT_TRUE(OfferedElsewhere(QMClipboardFormats::ScriptText(), {QStringLiteral("-i"), QStringLiteral("-t"), kScrapMime},
                                 Bytes(record), Bytes(record)));
    QMTxText target(nullptr, nullptr);
    Put(target, "Then");
    target.PasteScrapMemory(*GetDataFromClipboard(QMClipboardFormats::ScriptText()), QMRangeSpec(4, 4));
    // The copy began a paragraph: it gets its blank back after a word.
    EXPECT_EQ(Text(target), "Then One.");
}

TEST_F(QPClipboardProcessTest, ACorruptedScrapFromAnotherProcessIsRefusedAndTheTextStays) {
    QMTxText source(nullptr, nullptr);
    Put(source, "Hello there.\r");
    // Twelve characters and the return, so the scrap includes a paragraph's end.
    const std::unique_ptr<QMTxScrapText> scrap = source.CopyRange(QMRangeSpec(0, 13));
    QMMemObject record(0, 256);
    {
        QMOStream out(record);
        out.WriteObject(*scrap);
    }
    // Half of the record: it starts like a proper scrap and breaks off in the middle.
    const std::string damaged = Bytes(record).substr(0, size_t(record.GetLength() / 2));
    ASSERT_TRUE(OfferedElsewhere(QMClipboardFormats::ScriptText(), {QStringLiteral("-i"), QStringLiteral("-t"), kScrapMime},
                                 damaged, damaged));
    QMTxText target(nullptr, nullptr);
    Put(target, "Keep me.");
    try {
        // The range covers "Keep". Were it deleted before the scrap had been read in full, the
        // failure would cost the user that word, which the last check would show.
        target.PasteScrapMemory(*GetDataFromClipboard(QMClipboardFormats::ScriptText()), QMRangeSpec(0, 4));
        FAIL() << "pasted damaged bytes";
    } catch (const QMException& error) {
        EXPECT_EQ(error.GetMessage(), "Corrupted file");
    }
    EXPECT_EQ(Text(target), "Keep me.");
}

TEST_F(QPClipboardProcessTest, ABlockOf2500BytesCrossesWholeBothWays) {
    const QString scenesMime = QStringLiteral("application/x-qt-windows-mime;value=\"QM5 Scenes\"");
    std::string block(2500, '\0');
    // The values step by 7 and wrap at 256: 1, 8, 15 and so on, with a zero at index 73. Code that
    // treated the block as a C string would cut it off there.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7 + 1);
    QMMemObject data(0, 256);
    data.Write(block.data(), int32_t(block.size()));
    data.SetPosition(0);
    PutDataOnClipboard(QMClipboardFormats::Scenes(), data);
    const QByteArray read = Xclip({QStringLiteral("-o"), QStringLiteral("-t"), scenesMime});
    EXPECT_EQ(std::string(read.constData(), size_t(read.size())), block);

    // As the block offered next is identical, the old one has to go first, or the wait would prove
    // nothing.
    ClearClipboard();
    ASSERT_TRUE(OfferedElsewhere(QMClipboardFormats::Scenes(), {QStringLiteral("-i"), QStringLiteral("-t"), scenesMime},
                                 block, block));
}

TEST_F(QPClipboardProcessTest, AFormatNotOnTheClipboardGivesAnEmptyBlock) {
    PutStringOnClipboard("only text");
    // A missing format comes back as an empty block and not as null, so callers can ask for its
    // length without a check.
    const std::unique_ptr<QMMemObject> scenes = GetDataFromClipboard(QMClipboardFormats::Scenes());
    ASSERT_NE(scenes, nullptr);
    EXPECT_EQ(scenes->GetLength(), 0);
    EXPECT_EQ(scenes->GetPosition(), 0);
}

// What the clipboard holds is remembered between the Paste command's checks;
// another program taking the clipboard over makes the next check ask again.
TEST_F(QPClipboardProcessTest, AFormatAnotherProcessOffersAfterACheckIsSeen) {
    // Asked twice so that the second answer may come from what the first remembered. That
    // remembered "no" must not outlast the change of owner below.
    ASSERT_FALSE(IsFormatOnClipboard(QMClipboardFormats::ScriptText()));
    ASSERT_FALSE(IsFormatOnClipboard(QMClipboardFormats::ScriptText()));
    // These bytes are no real scrap; that does not matter, as the test asks whether the format is
    // offered and never pastes it.
    Xclip({QStringLiteral("-i"), QStringLiteral("-t"), kScrapMime}, QByteArray("scrap"), QMOwner::kStaysInBackground);
    EXPECT_TRUE(WaitFor([] { return IsFormatOnClipboard(QMClipboardFormats::ScriptText()); }));
    // And gone again once this process clears it.
    ClearClipboard();
    // Needs no wait: the clearing happens in this process, so the very next check has to know of
    // it.
    EXPECT_FALSE(IsFormatOnClipboard(QMClipboardFormats::ScriptText()));
}
