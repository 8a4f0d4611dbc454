/*
 * Checks the lookups between file kind numbers, extensions and four-character codes against one
 * table of expected rows. A single loop runs each row forwards and backwards, and separate tests
 * cover unknown keys and codes built from plain numbers.
 */
#include "QMFileTypeRegistry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Kind {
    int number;
    // When empty, the lookup must answer an empty string, and the reverse lookup is not tried.
    std::optional<std::string> extension;
    std::optional<std::string> code;
    // False for kinds 0 and 1, which have a code that is not recognised in return. In rows without
    // a code it is not read.
    bool codeMapsBack;
};

// Every numbered kind, as the program documents them.
const Kind kKinds[] = {
    {0, "qmav", "QMav", false}, {1, "qmavt", "QMat", false}, {2, "xav", "XVpG", true},
    {3, "xavt", "XTpG", true},  {4, "av", "AVpG", true},     {5, "qmr", "QMpG", true},
    {6, "qmx", {}, false},      {7, "qms", "QMSc", true},    {9, "qmxt", {}, false},
    {10, "qmt", "sMpG", true},  {11, "key", "KEY ", true},   {12, "kth", "KTH ", true},
    {13, "qmict", "DICT", true}, {14, "phn", "PHON", true},  {15, "lex", "LEX ", true},
    {16, "qmdct", "UDCT", true}, {18, "ths", "THES", true},  {19, "fcf", "FCF2", true},
    {20, "rtf", "RTF ", true},  {21, "txt", "TEXT", true},   {22, "html", "MSIE", true},
    {23, "pdf", "PDF ", true},  {25, "suit", "FFIL", true},  {26, {}, {}, false},
    {27, {}, {}, false},        {8, {}, {}, false},          {17, {}, {}, false},
    {24, {}, {}, false},
};

}  // namespace

TEST(QMFileTypeRegistry, MapsEveryKindBothWays) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.number);
        EXPECT_EQ(GetExtensionForFileType(kind.number), kind.extension.value_or(""));
        if (kind.extension) {
            EXPECT_EQ(GetFileTypeForExtension(*kind.extension), kind.number);
        }

        const QMFourCharCode code = GetFileTypeCode(kind.number);
        if (kind.code) {
            EXPECT_EQ(code.GetText(), *kind.code);
            EXPECT_EQ(code.GetValue(), QMFourCharCode::Pack(*kind.code));
            EXPECT_EQ(GetFileTypeForCode(code), kind.codeMapsBack ? kind.number : kQMFileTypeNone);
            // A row marked as mapping back must have an extension, since value() throws on an
            // empty optional.
            EXPECT_EQ(GetExtensionForCode(code), kind.codeMapsBack ? kind.extension.value() : "");
        } else {
            // Kinds without a code, such as 6 and 8, answer the plain number 26 instead of four
            // packed characters.
            EXPECT_EQ(code.GetValue(), 26u);
        }
    }
}

TEST(QMFileTypeRegistry, UnknownKeysGiveNone) {
    EXPECT_EQ(GetFileTypeForExtension("TXT"), kQMFileTypeNone);   // callers lower-case first
    EXPECT_EQ(GetFileTypeForExtension(""), kQMFileTypeNone);
    // The start of a known extension is not enough.
    EXPECT_EQ(GetFileTypeForExtension("tx"), kQMFileTypeNone);
    EXPECT_EQ(GetFileTypeForCode(QMFourCharCode("ZZZZ")), kQMFileTypeNone);
    EXPECT_EQ(GetExtensionForCode(QMFourCharCode("ZZZZ")), "");
}

TEST(QMFileTypeRegistry, CodesMatchByPackedValueOnly) {
    // "FCF2" with the byte of 'F' in the most significant position.
    EXPECT_EQ(GetFileTypeCode(19).GetValue(), 0x46434632u);
    // A code read from a file as a plain number finds the same kind.
    EXPECT_EQ(GetFileTypeForCode(QMFourCharCode::QMFourCharCodeFromNumber(0x46434632u)), 19);
    EXPECT_EQ(GetExtensionForCode(QMFourCharCode("MSIE")), "html");
}
