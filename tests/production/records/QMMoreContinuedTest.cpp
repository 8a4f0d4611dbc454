/*
 * Checks the settings for the texts and flags that mark dialogue and scenes running over a page
 * end: their starting values, stored record, behaviour on damaged data and character conversion.
 * Expected records are put together by hand from byte helpers, so a change in field order or width
 * shows up as a mismatch. Two ways of reading are used: ReadRecordFromBytes expects a length in
 * front of the fields, while ReadFromBytes starts at the fields themselves, which is also the form
 * WriteToBytes gives.
 */
#include "QMMoreContinued.h"

#include <gtest/gtest.h>

#include "QMColor.h"
#include "QMException.h"
#include "QMFontMappingMgr.h"
#include "StreamBytes.h"

namespace {

QMFontSpec Courier() {
    return QMFontSpec("Courier Quillmate", 12, 0, QMColor(0, 0, 0), QMColor(65535, 65535, 65535), 0, 0);
}

// The record of the document defaults, written out field by field.
std::string DocumentDefaultBody(const std::string& fontName) {
    // The order is the font record, four flags, the four texts, then two more flags. The first two
    // flags belong to dialogue and the next two to scenes, so scene marks are off by default.
    return RecordBytes(FontBody(fontName, 12)) + BoolBytes(true) + BoolBytes(true) + BoolBytes(false) +
           BoolBytes(false) + StringBytes("(MORE)") + StringBytes("(CONT'D)") + StringBytes("(CONTINUED)") +
           StringBytes("CONTINUED:") + BoolBytes(true) + BoolBytes(true);
}

// Installs a font mapping table for one test.
class MappingTable {
public:
    MappingTable() { QMFontMappingMgr::SetInstance(new QMFontMappingMgr); }
    // The table is shared by the whole program, so it is removed even when a test ends early;
    // otherwise later tests would have their font names mapped too.
    ~MappingTable() { QMFontMappingMgr::DestroyInstance(); }
};

TEST(QMMoreContinuedTest, NewObjectHasEmptyTextsAndEveryFlagOn) {
    // Later tests rely on these values: since the flags start as true, a false after reading must
    // have come from the data.
    const QMMoreContinued settings;
    for (int32_t i = 0; i < QMMoreContinued::kMarkCount; ++i) {
        EXPECT_TRUE(settings.GetOptionFlag(i));
        EXPECT_EQ(settings.GetMarkText(i), "");
    }
    EXPECT_TRUE(settings.GetNumberedContinued());
    EXPECT_TRUE(settings.automaticCharacterContinueds);
    EXPECT_EQ(settings.GetFontSpec().GetSize(), 12);
}

TEST(QMMoreContinuedTest, DocumentDefaultsWriteTheHandWrittenRecord) {
    QMMoreContinued settings;
    settings.SetFontSpec(Courier());
    settings.SetDocumentDefaults();
    // Set explicitly, so the flag after the texts is known whatever SetDocumentDefaults leaves
    // there.
    settings.SetNumberedContinued(true);
    EXPECT_EQ(WriteToBytes(settings), DocumentDefaultBody("Courier Quillmate"));
    EXPECT_EQ(settings.GetContinuedText(), "(CONT'D)");
    EXPECT_FALSE(settings.GetSceneBottomOfPage());
}

TEST(QMMoreContinuedTest, ReadsEveryFieldInOrder) {
    // The flags differ within each pair and the texts have lengths 1 to 4, so two swapped fields
    // would not go unnoticed.
    const std::string body = RecordBytes(FontBody("Arial", 10)) + BoolBytes(false) + BoolBytes(true) +
                             BoolBytes(true) + BoolBytes(false) + StringBytes("a") + StringBytes("bb") +
                             StringBytes("ccc") + StringBytes("dddd") + BoolBytes(false) + BoolBytes(false);
    QMMoreContinued settings;
    ReadRecordFromBytes(RecordBytes(body), settings);
    EXPECT_EQ(settings.GetFontSpec().GetName(), "Arial");
    EXPECT_EQ(settings.GetFontSpec().GetSize(), 10);
    EXPECT_FALSE(settings.GetBottomOfPage());
    EXPECT_TRUE(settings.GetTopOfNext());
    EXPECT_TRUE(settings.GetSceneBottomOfPage());
    EXPECT_FALSE(settings.GetSceneTopOfNext());
    EXPECT_EQ(settings.GetMoreText(), "a");
    EXPECT_EQ(settings.GetContinuedText(), "bb");
    EXPECT_EQ(settings.GetSceneBottomText(), "ccc");
    EXPECT_EQ(settings.GetSceneTopText(), "dddd");
    EXPECT_FALSE(settings.GetNumberedContinued());
    EXPECT_FALSE(settings.automaticCharacterContinueds);
    // Writing gives the bare body, without the length that was wrapped round it for reading.
    EXPECT_EQ(WriteToBytes(settings), body);
}

TEST(QMMoreContinuedTest, FontThatIsNotInstalledMapsToItsSubstituteAfterReading) {
    // Has to exist before the record is read, because the name is replaced as part of reading.
    const MappingTable table;  // "Courier" -> "Courier Quillmate" among the defaults
    QMMoreContinued settings;
    ReadRecordFromBytes(RecordBytes(DocumentDefaultBody("Courier")), settings);
    EXPECT_EQ(settings.GetFontSpec().GetName(), "Courier Quillmate");
}

TEST(QMMoreContinuedTest, RecordWhoseLengthRunsPastTheDataIsCorruption) {
    const std::string full = DocumentDefaultBody("Arial");
    QMMoreContinued settings;
    // The length in front promises the full body, but just 40 bytes follow.
    EXPECT_THROW(ReadRecordFromBytes(Int32Bytes(static_cast<int32_t>(full.size())) + full.substr(0, 40), settings),
                 QMException);
    EXPECT_EQ(settings.GetFontSpec().GetSize(), 12);
}

TEST(QMMoreContinuedTest, DataCutInsideAStringRaisesAndKeepsWhatWasRead) {
    // The eight zero bytes are the four flags, two bytes each, all false. The third text then
    // promises 11 bytes and only five are there.
    const std::string head = RecordBytes(FontBody("Arial", 12)) + std::string(8, '\0') + StringBytes("(MORE)") +
                             StringBytes("(CONT'D)") + Int32Bytes(11) + "(CONT";
    QMMoreContinued settings;
    settings.SetSceneBottomText("kept");
    // Fields are stored as they are read, so the font, flags and first two texts are new after the
    // failure, while the broken third text keeps its old value. This differs from a reader that
    // changes nothing until all is read.
    EXPECT_THROW(ReadFromBytes(head, settings), QMException);
    EXPECT_EQ(settings.GetFontSpec().GetName(), "Arial");
    EXPECT_FALSE(settings.GetBottomOfPage());
    EXPECT_EQ(settings.GetContinuedText(), "(CONT'D)");
    EXPECT_EQ(settings.GetSceneBottomText(), "kept");
}

TEST(QMMoreContinuedTest, TextLengthBeyondTheRecordIsCorruption) {
    // The first text claims more bytes than its record holds, although the
    // data after the record would cover them.
    const std::string body = RecordBytes(FontBody("Arial", 12)) + std::string(8, '\0') + Int32Bytes(40);
    QMMoreContinued settings;
    EXPECT_THROW(ReadRecordFromBytes(RecordBytes(body) + std::string(64, 'x'), settings), QMException);
}

TEST(QMMoreContinuedTest, ShortRecordLeavesTheLaterFieldsAsTheyWere) {
    // The record ends cleanly after the first flag. Unlike a cut inside a field, this is accepted,
    // and the remaining fields keep the values they had before reading.
    const std::string body = RecordBytes(FontBody("Arial", 12)) + BoolBytes(false);
    QMMoreContinued settings;
    settings.SetMoreText("(MORE)");
    ReadRecordFromBytes(RecordBytes(body), settings);
    EXPECT_FALSE(settings.GetBottomOfPage());
    EXPECT_TRUE(settings.GetTopOfNext());
    EXPECT_EQ(settings.GetMoreText(), "(MORE)");
}

TEST(QMMoreContinuedTest, IndexOutsideTheFourMarksIsRefused) {
    QMMoreContinued settings;
    // Valid indexes are 0 to 3. One check goes past the upper end through the getter, the other
    // below zero through the setter, and both raise QMAssert, not the QMException used for bad
    // data.
    EXPECT_THROW(settings.GetOptionFlag(4), QMAssert);
    EXPECT_THROW(settings.SetMarkText(-1, "x"), QMAssert);
}

TEST(QMMoreContinuedTest, VisitorMapsHighBytesOfTheTextsOnly) {
    QMMoreContinued settings;
    settings.SetMoreText("(MORE)\xC9");  // Mac Roman ellipsis
    settings.SetSceneTopText("CONTINUED:");
    QMMoreContinuedVisitor visitor;
    visitor.Visit(&settings);
    // A null object must be accepted and leave the settings converted above as they are.
    visitor.Visit(nullptr);
    EXPECT_EQ(settings.GetMoreText(), "(MORE)\x85");  // Windows-1252 ellipsis
    EXPECT_EQ(settings.GetSceneTopText(), "CONTINUED:");
}

}  // namespace
