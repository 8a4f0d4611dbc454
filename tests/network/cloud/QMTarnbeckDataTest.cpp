/*
 * Pins down the text form of the messages exchanged with the server: lines of name, tab and value,
 * an empty line, then the body. Messages are built field by field and compared byte for byte once
 * serialized, or a header block is parsed and its fields are read back.
 */
#include "QMTarnbeckData.h"

#include <gtest/gtest.h>

#include "QMTarnbeckVocabulary.h"

namespace {

// The fifth line is the empty one that ends the header. The Content-Length line is there even
// though the body is empty.
TEST(QMTarnbeckDataTest, ALoginRequestIsExactlyFiveLines) {
    const QMTarnbeckData request("ann", "pw", QMTarnbeck::kLoginRequest, "");
    EXPECT_EQ(request.Serialize(),
              "Username\tann\r\n"
              "Password\tpw\r\n"
              "Content-Length\t0\r\n"
              "Action\tlogin request\r\n"
              "\r\n");
}

TEST(QMTarnbeckDataTest, FieldsFollowInTheirOrderAndTheBodyEndsTheMessage) {
    QMTarnbeckData request("ann", "pw", QMTarnbeck::kSaveDocumentRequest, std::string("<x/>\0z", 6));
    request.AddField(QMTarnbeck::kFilename, "Pilot.qmx");
    request.AddField(QMTarnbeck::kFileVersion, -3);
    // The expected text needs its length, 113 header bytes and 6 of body, because the body holds a
    // zero byte at which a plain literal would end.
    EXPECT_EQ(request.Serialize(), std::string("Username\tann\r\nPassword\tpw\r\nContent-Length\t6\r\n"
                                               "Action\tsave document request\r\nFilename\tPilot.qmx\r\n"
                                               "FileVersion\t-3\r\n\r\n<x/>\0z",
                                               119));
}

TEST(QMTarnbeckDataTest, LineEndsInAValueTravelEscapedAndComeBack) {
    QMTarnbeckData message;
    message.AddField("VersionComment", "a\r\nb");
    message.AddField("DraftName", "only\nLF\rand CR\tand tab");
    const std::string wire = message.Serialize();
    // Only the CR LF pair is replaced, since that pair ends a header line; a lone LF or CR and a
    // tab go out as they are.
    EXPECT_EQ(wire,
              "VersionComment\ta\tInsHeadEndRecord. \tb\r\n"
              "DraftName\tonly\nLF\rand CR\tand tab\r\n\r\n");

    QMTarnbeckData back;
    // Drops the last 4 bytes, the end of the last line and the empty line, as the parser takes the
    // header block without them.
    back.ParseHeaderBlock(wire.substr(0, wire.size() - 4));
    EXPECT_EQ(back.GetField("VersionComment"), "a\r\nb");
    EXPECT_EQ(back.GetField("DraftName"), "only\nLF\rand CR\tand tab");
}

TEST(QMTarnbeckDataTest, AHeaderLineSplitsAtItsFirstTabAndLinesWithoutOneAreIgnored) {
    QMTarnbeckData response;
    response.ParseHeaderBlock("Action\tlogin response\r\ngarbage line\r\nProjectList\tx\ty\r\nLast\tone");
    EXPECT_EQ(response.GetFields().size(), 3u);
    EXPECT_EQ(response.GetField("ProjectList"), "x\ty");
    EXPECT_EQ(response.GetField("Last"), "one");
    EXPECT_EQ(response.GetField("Missing"), "");
}

TEST(QMTarnbeckDataTest, NumbersReadWholeOrAsZero) {
    QMTarnbeckData message;
    // A value counts only if all of it is a number that fits an int: trailing letters, a leading
    // space or 99999999999 give 0, the same as a missing field.
    for (const auto& [value, expected] : std::vector<std::pair<std::string, int>>{
             {"12", 12}, {"-4", -4}, {"12abc", 0}, {"", 0}, {" 5", 0}, {"99999999999", 0}}) {
        QMTarnbeckData one;
        one.AddWireField("FileVersion", value);
        EXPECT_EQ(one.GetFieldAsInt("FileVersion"), expected) << value;
    }
    EXPECT_EQ(message.GetFieldAsInt("FileVersion"), 0);
}

TEST(QMTarnbeckDataTest, SetFieldChangesEveryFieldOfTheNameAndNothingElse) {
    QMTarnbeckData message;
    message.AddField("A", "1");
    message.AddField("B", "2");
    message.AddField("A", "3");
    message.SetField("A", "x");
    // No field C exists, so this adds none.
    message.SetField("C", "y");
    EXPECT_EQ(message.Serialize(), "A\tx\r\nB\t2\r\nA\tx\r\n\r\n");
}

TEST(QMTarnbeckDataTest, SetBodyKeepsContentLengthTrue) {
    QMTarnbeckData message;
    message.SetBody("abc");
    EXPECT_EQ(message.GetContentLength(), 3);
    message.SetBody("abcdef");
    EXPECT_EQ(message.Serialize(), "Content-Length\t6\r\n\r\nabcdef");
}

TEST(QMTarnbeckDataTest, ValuesTravelInUTF8AndReadBackInTheProgramsCodePage) {
    // "Zoë" in Windows-1252 is 5A 6F EB; in UTF-8 5A 6F C3 AB.
    const QMTarnbeckData request("Zo\xEB", "", QMTarnbeck::kLoginRequest, "");
    // The 15 bytes are 9 for the name and its tab, 4 for the converted value and 2 for the line
    // end.
    EXPECT_EQ(request.Serialize().substr(0, 15), "Username\tZo\xC3\xAB\r\n");
    QMTarnbeckData response;
    response.ParseHeaderBlock("DraftName\tCaf\xC3\xA9");
    EXPECT_EQ(response.GetField("DraftName"), "Caf\xE9");
}

}  // namespace
