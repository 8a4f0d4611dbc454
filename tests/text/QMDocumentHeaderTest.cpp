/*
 * Pins the exact bytes of the small records in a document file and checks what reading them back
 * gives, including damaged and foreign input. BytesOf writes an object into a string and ReadFrom
 * fills one from a string, so most tests compare against bytes spelled out in hex. The last tests
 * cover four-character codes, the converter header and the condition under which a save format
 * really saves.
 */
#include "QMDocumentHeader.h"

#include <gtest/gtest.h>

#include "QMDocument.h"
#include "QMDocumentSecurity.h"
#include "QMException.h"
#include "QMFourCharCode.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMPageFormatState.h"
#include "QMSaveAsFormat.h"
#include "QMTestSupport.h"
#include "TextTestSupport.h"

using qmtest::Hex;
using texttest::BytesOf;
using texttest::ReadFrom;

namespace {

// Written by hand: maker, creator, template flag, kind, 500, 500.
const std::string kScriptHeaderTemplate = Hex(
    "00 00 00 0f  51 75 69 6c 6c 6d 61 74 65 2c 20 49 6e 63 2e"  // "Quillmate, Inc."
    "00 00 00 09  51 75 69 6c 6c 6d 61 74 65"                    // "Quillmate"
    "00 01"                                                      // template
    "00 00 00 01"                                                // script
    "00 00 01 f4  00 00 01 f4");                                 // 500, 500

// Numbers are stored high byte first, and each text follows a four-byte count of its characters:
// 0f stands for the maker's 15 and 09 for the creator's 9. The template flag takes two bytes.
TEST(QMDocumentHeader, ScriptHeaderWritesTheMakerFirst) {
    EXPECT_EQ(BytesOf(QMSPDocumentHeader(true)), kScriptHeaderTemplate);
}

TEST(QMDocumentHeader, RichTextAndBaseHeadersDifferOnlyInTheirValues) {
    EXPECT_EQ(BytesOf(QMRTDocumentHeader(false)),
              Hex("00 00 00 0f  51 75 69 6c 6c 6d 61 74 65 2c 20 49 6e 63 2e"
                  "00 00 00 09  51 75 69 6c 6c 6d 61 74 65"
                  "00 00  00 00 00 02  00 00 01 f4  00 00 01 f4"));
    // The base header has no creator, which is written as a zero count with no bytes behind it,
    // and its kind and both numbers are zero.
    EXPECT_EQ(BytesOf(QMDocumentHeader(false)),
              Hex("00 00 00 0f  51 75 69 6c 6c 6d 61 74 65 2c 20 49 6e 63 2e"
                  "00 00 00 00"
                  "00 00  00 00 00 00  00 00 00 00  00 00 00 00"));
}

TEST(QMDocumentHeader, ReadsEveryValueAndWritesTheCurrentOnesBack) {
    // A header of another maker with an empty creator and other numbers.
    const std::string foreign = Hex(
        "00 00 00 02 41 42  00 00 00 00  00 01  00 00 00 07  00 00 00 03  00 00 00 04");
    // Built with the flag off, so a true template flag afterwards can only have come from the
    // bytes read.
    QMSPDocumentHeader header(false);
    ReadFrom(foreign, header);
    EXPECT_EQ(header.GetMaker(), "AB");
    EXPECT_EQ(header.GetCreator(), "");
    EXPECT_TRUE(header.IsTemplate());
    EXPECT_EQ(header.GetKind(), 7);
    EXPECT_EQ(header.GetFirstNumber(), 3);
    EXPECT_EQ(header.GetSecondNumber(), 4);
    // Only the template flag survives into the written header.
    EXPECT_EQ(BytesOf(header), kScriptHeaderTemplate);
}

TEST(QMDocumentSecurity, IsOneBooleanAndComparesByTheFlag) {
    EXPECT_EQ(BytesOf(QMDocumentSecurity(true)), Hex("00 01"));
    EXPECT_EQ(BytesOf(QMDocumentSecurity(false)), Hex("00 00"));
    // The default object is overwritten by the read, and equality then depends on the flag alone.
    QMDocumentSecurity read;
    ReadFrom(Hex("00 01"), read);
    EXPECT_TRUE(read.IsReadOnly());
    EXPECT_TRUE(read == QMDocumentSecurity(true));
    EXPECT_FALSE(read == QMDocumentSecurity(false));
}

TEST(QMPageFormatState, WritesKindSubkindSizeAndTheBytes) {
    // The size field counts the data bytes only, 3 here, and not the twelve bytes of kind, subkind
    // and size before them.
    const QMPageFormatState state(QMPageFormatState::kPageFormatKind, "\x01\x02\x03");
    const std::string bytes = Hex("00 00 fd fd  00 00 00 00  00 00 00 03  01 02 03");
    EXPECT_EQ(BytesOf(state), bytes);
    QMPageFormatState read;
    ReadFrom(bytes, read);
    EXPECT_EQ(read.GetKind(), QMPageFormatState::kPageFormatKind);
    EXPECT_EQ(read.GetSize(), 3);
    EXPECT_EQ(read.GetData(), "\x01\x02\x03");
    // A copy owns its own bytes.
    QMPageFormatState copy = read;
    // Replacing the source after the copy would show up in the copy if the two shared their bytes.
    read = QMPageFormatState();
    EXPECT_EQ(copy.GetData(), "\x01\x02\x03");
}

TEST(QMPageFormatState, AnEmptyStateWritesNothingAndReadsAsEmpty) {
    EXPECT_EQ(BytesOf(QMPageFormatState()), "");
    EXPECT_EQ(BytesOf(QMPageFormatState(QMPageFormatState::kPageFormatKind, "")), "");
    // Three ways to be empty: no bytes at all, a zero kind with nothing behind it, and a full
    // record of size 0. The last one carries a real kind, yet it too must read back as kind 0.
    for (const std::string& bytes : {std::string(), Hex("00 00 00 00"), Hex("00 00 fd fd 00 00 00 00 00 00 00 00")}) {
        QMPageFormatState read;
        ReadFrom(bytes, read);
        EXPECT_EQ(read.GetKind(), 0);
        EXPECT_EQ(read.GetSize(), 0);
        EXPECT_EQ(read.GetData(), "");
    }
}

TEST(QMPageFormatState, ADamagedSizeIsACorruptedFile) {
    // The size has to be checked before it is used to allocate or read: ff ff ff ff is -1 as a
    // signed number, 7f ff ff ff is over two thousand million, and 5 is more than the two bytes
    // that follow.
    for (const char* hex : {
             "00 00 fd fd  00 00 00 00  ff ff ff ff",        // negative
             "00 00 fd fd  00 00 00 00  7f ff ff ff",        // far larger than any page format
             "00 00 fd fd  00 00 00 00  00 00 00 05  01 02",  // runs past the data
         }) {
        QMPageFormatState read;
        EXPECT_THROW(ReadFrom(Hex(hex), read), QMException) << hex;
    }
}

TEST(QMPageFormatState, ARecordOfAnotherSubkindIsSkippedWhole) {
    // Another subkind, then a 32-bit value that follows in the stream.
    const std::string bytes = Hex("00 00 fd fd  00 00 00 07  00 00 00 02  aa bb  12 34 56 78");
    QMMemObject block(0, 64);
    block.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    // Writing leaves the position behind the last byte, so without this the stream would start at
    // the end.
    block.SetPosition(0);
    QMIStream in(block);
    QMPageFormatState read;
    read.Read(in);
    int32_t next = 0;
    in.ReadInt32(next);
    // The value is right only if the two data bytes were skipped as well; stopping after the size
    // would give 0xaabb1234.
    EXPECT_EQ(next, 0x12345678);
    EXPECT_EQ(read.GetKind(), 0);
    EXPECT_EQ(read.GetData(), "");
}

TEST(QMFourCharCode, ShortTextIsPaddedWithBlanks) {
    // The letters 61 and 62 fill the high bytes and two blanks, 20 each, the rest. GetText drops
    // the blanks again, and a number is turned into its digits.
    EXPECT_EQ(QMFourCharCode("ab").GetValue(), 0x61622020u);
    EXPECT_EQ(QMFourCharCode("ab").GetText(), "ab");
    EXPECT_EQ(QMFourCharCode::QMFourCharCodeFromNumber(21).GetText(), "21");
}

TEST(QMFileConverterHeader, WritesTheFileTypeCodeThenOneAndTwoZeros) {
    const std::string bytes = texttest::Written([](QMOStream& out) { QMFileConverterHeader().Write(out); });
    ASSERT_EQ(bytes.size(), 16u);
    // The comparison starts behind the four-byte file type code and so covers only the three
    // numbers after it.
    EXPECT_EQ(bytes.substr(4), Hex("00 00 00 01  00 00 00 00  00 00 00 00"));
}

// Counts the saves that reach DoSave. The counter belongs to the test and is held by reference, so
// it can be read after the temporary QMSaveAsFormat around this object has gone.
class CountingFormat : public QMSaveAsFormatImp {
public:
    CountingFormat(std::string extension, std::string description, int& saves)
        : fExtension(std::move(extension)), fDescription(std::move(description)), fSaves(saves) {}
    std::string GetExtension() const override { return fExtension; }
    std::string GetDescription() const override { return fDescription; }

protected:
    void DoSave(QMDocument&, const QMFileSpec&, QMSaveCopy) override { ++fSaves; }

private:
    std::string fExtension;
    std::string fDescription;
    int& fSaves;
};

class NoDocument : public QMDocument {
    void Read(QMIStream&) override {}
    void Write(QMOStream&) override {}
    int32_t GetPageCount() override { return 0; }
};

TEST(QMSaveAsFormat, SavesOnlyWithBothAnExtensionAndADescription) {
    NoDocument document;
    int saves = 0;
    // A missing description, and then a missing extension, must stop the save silently before
    // DoSave: no exception, and the count stays at 0.
    QMSaveAsFormat(new CountingFormat("qmx", "", saves)).SaveDocument(document, {}, QMSaveCopy::kMove);
    QMSaveAsFormat(new CountingFormat("", "XML", saves)).SaveDocument(document, {}, QMSaveCopy::kMove);
    EXPECT_EQ(saves, 0);
    QMSaveAsFormat(new CountingFormat("qmx", "XML", saves)).SaveDocument(document, {}, QMSaveCopy::kMove);
    EXPECT_EQ(saves, 1);
    // A format made without an implementation has nothing to ask, so even the query throws.
    EXPECT_THROW(QMSaveAsFormat().GetExtension(), QMException);
}

}  // namespace
