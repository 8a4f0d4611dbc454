#pragma once

// The control words an RTF reader acts on, and what each one does.

#include <string_view>

enum class QMRTFWord {
    kUnknown,
    kFontTable,
    kSkipDestination,  // a group that holds no document text
    kStyleSheet,
    kCaps,
    kBold,
    kItalic,
    kUnderline,
    kStrike,
    kWordUnderline,
    kDottedUnderline,
    kDoubleUnderline,
    kNoUnderline,
    kNoEffect,
    kStyle,
    kParagraphDefaults,
    kPlain,
    kFont,
    kFontSize,
    kAlignLeft,
    kAlignCenter,
    kAlignRight,
    kAlignJustify,
    kFirstIndent,
    kLeftIndent,
    kRightIndent,
    kParagraph,
    kLine,
    kPageBreak,
    kTab,
    kLeftQuote,
    kRightQuote,
    kLeftDoubleQuote,
    kRightDoubleQuote,
    kEmDash,
    kEnDash,
    kBullet,
    kAnsi,
    kMac,
    kUnicode,
    kUnicodeSkip,
};

// Words are compared exactly; any character outside a to z makes a word
// unknown.
QMRTFWord QMFindRTFWord(std::string_view word);
