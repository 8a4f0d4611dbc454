// The paragraphs a plain text or RTF file gives a new document: line ends
// of every kind, UTF-8 or Windows-1252 bytes, and RTF reduced to its text
// (a hand-written file with the tables, destinations and escapes a word
// processor writes).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMTextImport.h"

namespace {

using Lines = std::vector<std::string>;

TEST(QMTextImport, PlainTextBecomesOneParagraphPerLine) {
    struct Case {
        std::string bytes;
        Lines paragraphs;
    };
    const Case cases[] = {
        {"FADE IN:\r\nINT. HOUSE\nShe waits.\rEnd", {"FADE IN:", "INT. HOUSE", "She waits.", "End"}},
        {"One\n\nTwo\n", {"One", "", "Two"}},                 // blank lines stay, the last line end adds none
        {"", {""}},                                           // an empty file: one empty paragraph
        {"\xEF\xBB\xBF" "Caf\xC3\xA9 \xE2\x80\x94 ok", {"Caf\xE9 \x97 ok"}},  // UTF-8 into the code page
        {"Caf\xE9\n", {"Caf\xE9"}},                           // not UTF-8: Windows-1252 bytes as they are
        {"\xE6\x97\xA5", {"?"}},                              // a character the code page lacks
    };
    for (const Case& each : cases) EXPECT_EQ(QMTextImport::PlainTextParagraphs(each.bytes), each.paragraphs) << each.bytes;
}

TEST(QMTextImport, RTFKeepsOnlyTheDocumentsText) {
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}"
        "{\\colortbl;\\red0\\green0\\blue0;}{\\*\\generator Some Writer 1.0;}"
        "{\\info{\\title Draft}{\\author Someone}}\n"
        "{\\header\\pard Page header\\par}"
        "\\pard\\f0\\fs24 INT. CAF\\'c9 - NIGHT\\par\n"
        "She says \\ldblquote hi\\rdblquote\\tab and {\\b leaves}.\\line Then\\~more\\par\n"
        "Dash \\u8212? and \\uc2\\u8364 EU back\\par\n"
        "Braces \\{x\\} and \\\\ slash\\par\n"
        "}";
    EXPECT_EQ(QMTextImport::RTFParagraphs(rtf),
              (Lines{"INT. CAF\xC9 - NIGHT", "She says \x93hi\x94\tand leaves.", "Then more", "Dash \x97 and \x80 back",
                     "Braces {x} and \\ slash"}));
}

TEST(QMTextImport, TruncatedRTFGivesWhatItHolds) {
    // No closing braces, a cut escape: the text so far, no crash.
    EXPECT_EQ(QMTextImport::RTFParagraphs("{\\rtf1{\\fonttbl{\\f0 A;}}Half a line\\par Cut \\'4"),
              (Lines{"Half a line", "Cut "}));
}

}  // namespace
