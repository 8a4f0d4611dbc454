/*
 * Round-trips objects and text through the clipboard functions with a MapClipboard installed as
 * the service. The fixture installs it before each test and destroys it afterwards, and the last
 * test does without the fixture to run with no service at all.
 */
#include "QMClipboardAccess.h"

#include <gtest/gtest.h>

#include <map>

#include "QMClipboardFormats.h"
#include "QMClipboardImp.h"
#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMStyleSheetID.h"
#include "MapClipboard.h"

namespace {


class QMClipboardAccessTest : public testing::Test {
protected:
    QMClipboardAccessTest() : clipboard(new MapClipboard) { QMClipboardImp::SetInstance(clipboard); }
    ~QMClipboardAccessTest() override { QMClipboardImp::DestroyInstance(); }
    MapClipboard* clipboard;
    const QMFourCharCode format = QMFourCharCode("QMtx");
};

TEST_F(QMClipboardAccessTest, AnObjectGoesOnAsItsRecordAndComesBackWhole) {
    const QMStyleSheetID id = QMStyleSheetID::QMStyleSheetIDWithValues(3, 4, true);
    PutObjectOnClipboard(format, id);
    ASSERT_TRUE(IsFormatOnClipboard(format));
    const std::unique_ptr<QMMemObject> data = GetDataFromClipboard(format);
    // The stream reads on from the block's position, so the data has to come back rewound.
    EXPECT_EQ(data->GetPosition(), 0);
    QMIStream in(*data);
    QMStyleSheetID read;
    in.ReadObject(read);
    EXPECT_EQ(read.GetStyleID(), 3);
    EXPECT_EQ(read.GetParagraphStyleID(), 4);
}

TEST_F(QMClipboardAccessTest, TextGoesOnAsPlainTextWithItsZero) {
    PutStringOnClipboard("FADE IN:");
    // The length 9 counts eight characters and the closing zero; without it the string would stop
    // before the zero.
    EXPECT_EQ(clipboard->data.at(QMClipboardFormats::PlainText().GetValue()), std::string("FADE IN:\0", 9));
    ClearClipboard();
    EXPECT_FALSE(IsFormatOnClipboard(QMClipboardFormats::PlainText()));
    // A format that is absent gives an empty block, not a null pointer.
    EXPECT_EQ(GetDataFromClipboard(format)->GetLength(), 0);
}

TEST(QMClipboardAccessWithoutServiceTest, NothingIsOnAMissingClipboard) {
    PutStringOnClipboard("lost");
    EXPECT_FALSE(IsFormatOnClipboard(QMClipboardFormats::PlainText()));
    EXPECT_EQ(GetDataFromClipboard(QMClipboardFormats::PlainText())->GetLength(), 0);
}

}  // namespace
