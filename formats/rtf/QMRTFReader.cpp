#include "QMRTFReader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <locale>

#include "QMCodePage.h"
#include "QMElementNames.h"
#include "QMElementType.h"
#include "QMFontSpec.h"
#include "QMFontTable.h"
#include "QMIStream.h"
#include "QMParagraphSpec.h"
#include "QMRTFControlWords.h"
#include "QMStringUtilities.h"

namespace {

constexpr int kEnd = -1;
constexpr size_t kChunkSize = 4096;
constexpr size_t kMaxWord = 64;
// Indents beyond the tallest page are no layout's.
constexpr int32_t kMostIndent = QMParagraphSpec::kMostSpaceBefore;

namespace N = QMElementNames;

using namespace QMElementTypeCode;

bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
int HexValue(int c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The accented letters of Mac OS Roman, as the same letters in
// Windows-1252; every other byte stays as it is.
unsigned char FromMacRoman(unsigned char c) {
    static constexpr std::array<unsigned char, 32> kLow = {
        0xC4, 0xC5, 0xC7, 0xC9, 0xD1, 0xD6, 0xDC, 0xE1, 0xE0, 0xE2, 0xE4, 0xE3, 0xE5, 0xE7, 0xE9, 0xE8,
        0xEA, 0xEB, 0xED, 0xEC, 0xEE, 0xEF, 0xF1, 0xF3, 0xF2, 0xF4, 0xF6, 0xF5, 0xFA, 0xF9, 0xFB, 0xFC};
    static constexpr std::array<unsigned char, 11> kHigh = {0xC2, 0xCA, 0xC1, 0xCB, 0xC8, 0xCD,
                                                            0xCE, 0xCF, 0xCC, 0xD3, 0xD4};  // 0xE5 ..
    if (c >= 0x80 && c <= 0x9F) return kLow[c - 0x80];
    if (c >= 0xE5 && c <= 0xEF) return kHigh[c - 0xE5];
    switch (c) {
        case 0xAE: return 0xC6;
        case 0xAF: return 0xD8;
        case 0xBE: return 0xE6;
        case 0xBF: return 0xF8;
        case 0xCB: return 0xC0;
        case 0xCC: return 0xC3;
        case 0xCD: return 0xD5;
        case 0xD8: return 0xFF;
        case 0xD9: return 0xDD;
        default: return c;
    }
}

// The element a style sheet's style name stands for; 0 for an empty name
// (no change).
int32_t ElementForStyleName(const std::string& name) {
    if (name.empty()) return 0;
    const std::string upper = ToAsciiUpper(name);
    if (upper == "NORMAL" || upper == "ACTION") return kAction;
    if (upper == "DIALOG" || name == N::kDialogue) return kDialogue;
    if (upper == "PAREN" || name == N::kParenthetical) return kParenthetical;
    if (upper == "TRANS" || name == N::kTransition) return kTransition;
    if (upper == "SCENE" || upper == "SLUG" || name == N::kSceneHeading) return kSceneHeading;
    if (upper == "CHARACTER" || name == N::kCharacter) return kCharacter;
    return kGeneral;
}

bool StartsWithZero(const std::string& parameter) { return !parameter.empty() && parameter[0] == '0'; }

void SetBits(int32_t& style, int32_t bits, bool on) { style = on ? (style | bits) : (style & ~bits); }

}  // namespace

QMRTFReader::QMRTFReader(QMIStream& in, QMRTFSink& sink)
    : fIn(in), fSink(sink), fStyles(kStyleCount, kAction), fStyleSheet(kStyleCount) {}

const QMRTFStyle& QMRTFReader::GetStyle(int32_t styleNumber) const {
    static const QMRTFStyle kNone;
    return styleNumber >= 0 && styleNumber < kStyleCount ? fStyleSheet[size_t(styleNumber)] : kNone;
}

// --- Reading characters ---------------------------------------------------

bool QMRTFReader::AtEnd() {
    if (!fPushedBack.empty() || fChunkAt < fChunk.size()) return false;
    return fIn.GetPosition() >= fIn.GetLength();
}

int QMRTFReader::NextRaw() {
    if (!fPushedBack.empty()) {
        const int c = fPushedBack.back();
        fPushedBack.pop_back();
        ++*fProgress;
        return c;
    }
    if (fChunkAt >= fChunk.size()) {
        const int32_t left = fIn.GetLength() - fIn.GetPosition();
        if (left <= 0) return kEnd;
        fChunk.resize(std::min<size_t>(kChunkSize, size_t(left)));
        fChunk.resize(size_t(fIn.ReadAvailable(fChunk.data(), int32_t(fChunk.size()))));
        fChunkAt = 0;
        if (fChunk.empty()) return kEnd;
    }
    ++*fProgress;
    return static_cast<unsigned char>(fChunk[fChunkAt++]);
}

int QMRTFReader::Next() {
    for (;;) {
        const int c = NextRaw();
        if (c != '\r' && c != '\n') return c;
    }
}

void QMRTFReader::PushBack(int c) {
    if (c == kEnd) return;
    fPushedBack.push_back(c);
    --*fProgress;
}

// The letters of a word, then its parameter (digits and "-"); a space
// after them belongs to the word, and so does a line end, which RTF
// ignores. A control symbol is a word of one character; "'" takes the two
// characters after it as its parameter.
QMRTFReader::Control QMRTFReader::ReadControl() {
    Control control;
    int c = NextRaw();
    if (c == kEnd) return control;
    if (c == '\r' || c == '\n') {
        // A backslash before a line end is a paragraph mark.
        control.word = "par";
        return control;
    }
    if (!IsLetter(c) && std::string_view("'*-:_|~").find(char(c)) != std::string_view::npos) {
        control.word = char(c);
        if (c == '\'') {
            for (int i = 0; i < 2; ++i) {
                const int digit = Next();
                if (HexValue(digit) < 0) {
                    PushBack(digit);
                    break;
                }
                control.parameter += char(digit);
            }
            return control;
        }
        const int after = NextRaw();
        if (after != ' ') PushBack(after);
        return control;
    }
    while (IsLetter(c)) {
        if (control.word.size() < kMaxWord) control.word += char(c);
        c = NextRaw();
    }
    while (IsDigit(c) || c == '-') {
        if (control.parameter.size() < kMaxWord) control.parameter += char(c);
        c = NextRaw();
    }
    if (c != ' ' && c != '\r' && c != '\n') PushBack(c);
    return control;
}

// The parameter as a decimal number (its leading sign and digits), held
// within a billion either way; 0 when it has none.
int32_t QMRTFReader::Number(const std::string& parameter) const {
    size_t at = 0;
    const bool negative = !parameter.empty() && parameter[0] == '-';
    if (negative) ++at;
    int64_t value = 0;
    for (; at < parameter.size() && IsDigit(parameter[at]); ++at)
        value = std::min<int64_t>(value * 10 + (parameter[at] - '0'), 1000000000);
    return static_cast<int32_t>(negative ? -value : value);
}

// --- Steps ------------------------------------------------------------------

bool QMRTFReader::Step(int32_t& progress) {
    fProgress = &progress;
    if (!fStarted) {
        fStarted = true;
        fStepCount = fIn.GetLength() - fIn.GetPosition() + 1;
        const int first = Next();
        PushBack(first);
        if (first != '{') {
            fIsRTF = false;
            return false;
        }
    }
    if (!fIsRTF) return false;
    for (int32_t count = 0; count < kCharactersPerStep; ++count) {
        const int c = Next();
        if (c == kEnd) break;
        HandleCharacter(c);
    }
    if (AtEnd()) {
        EndHighSurrogate();
        Flush();
        return false;
    }
    return true;
}

void QMRTFReader::HandleCharacter(int c) {
    switch (c) {
        case '{':
            OpenGroup();
            break;
        case '}':
            CloseGroup();
            break;
        case '\\': {
            const int after = NextRaw();
            if (after == '\\' || after == '{' || after == '}') {
                AddCharacter(static_cast<unsigned char>(after));
                break;
            }
            PushBack(after);
            Dispatch(ReadControl());
            break;
        }
        default:
            AddCharacter(static_cast<unsigned char>(c));
    }
}

void QMRTFReader::OpenGroup() {
    EndHighSurrogate();
    Flush();
    fStandInsLeft = 0;
    if (fGroups.size() < kMaxDepth) fGroups.push_back(fFormat);
    else ++fUnsavedGroups;
}

void QMRTFReader::CloseGroup() {
    EndHighSurrogate();
    Flush();
    fStandInsLeft = 0;
    if (fUnsavedGroups > 0) {
        --fUnsavedGroups;
    } else if (!fGroups.empty()) {
        fFormat = std::move(fGroups.back());
        fGroups.pop_back();
    }
}

void QMRTFReader::DropGroup() {
    if (fUnsavedGroups > 0) --fUnsavedGroups;
    else if (!fGroups.empty()) fGroups.pop_back();
}

// --- Words ------------------------------------------------------------------

void QMRTFReader::Dispatch(const Control& control) {
    Flush();
    const std::string& word = control.word;
    if (word == "'") {
        // An escape cut short by the end of the file or by a character that
        // is no hexadecimal digit gives nothing.
        if (control.parameter.size() != 2) return;
        int value = 0;
        for (char digit : control.parameter) value = value * 16 + HexValue(digit);
        AddCharacter(static_cast<unsigned char>(value));
        return;
    }
    fStandInsLeft = 0;
    if (QMFindRTFWord(word) != QMRTFWord::kUnicode) EndHighSurrogate();
    if (word == "*") {
        SkipGroup();
        return;
    }
    // Spaces that may not break a line: a space and a hyphen all the same.
    if (word == "~" || word == "_") {
        AddCharacter(word == "~" ? ' ' : '-');
        return;
    }
    ApplyStyleWord(word, control.parameter);
}

bool QMRTFReader::ApplyStyleWord(const std::string& word, const std::string& parameter) {
    const int32_t n = Number(parameter);
    const bool on = !StartsWithZero(parameter);
    QMRTFFormat& f = fFormat;
    switch (QMFindRTFWord(word)) {
        case QMRTFWord::kUnknown: return false;
        case QMRTFWord::kFontTable: ReadFontTable(); break;
        case QMRTFWord::kSkipDestination: SkipGroup(); break;
        case QMRTFWord::kStyleSheet: ReadStyleSheet(); break;
        case QMRTFWord::kCaps: SetBits(f.style, 0x8000, on); break;
        case QMRTFWord::kBold: SetBits(f.style, 0x1, on); break;
        case QMRTFWord::kItalic: SetBits(f.style, 0x2, on); break;
        case QMRTFWord::kUnderline: SetBits(f.style, 0x4, on); break;
        case QMRTFWord::kStrike: SetBits(f.style, 0x800, on); break;
        case QMRTFWord::kWordUnderline: f.style |= 0x104; break;
        case QMRTFWord::kDottedUnderline: f.style |= 0x204; break;
        case QMRTFWord::kDoubleUnderline: f.style |= 0x84; break;
        case QMRTFWord::kNoUnderline: f.style &= ~(0x4 | 0x80 | 0x100 | 0x200); break;
        case QMRTFWord::kNoEffect: break;
        case QMRTFWord::kStyle:
            // A negative style number names no style.
            if (n >= 0) {
                f.styleNumber = std::min(n, kStyleCount - 1);
                f.elementType = fStyles[size_t(f.styleNumber)];
            }
            break;
        case QMRTFWord::kParagraphDefaults:
            // A paragraph's defaults are left aligned, too: a centred title
            // does not centre the paragraphs after it.
            f.firstIndent = f.rightPosition = f.leftIndent = -1;
            f.alignment = 0;
            f.style = 0;
            f.styleNumber = -1;
            break;
        case QMRTFWord::kPlain: {
            const int32_t skip = f.unicodeSkip;
            f = QMRTFFormat();
            f.unicodeSkip = skip;
            break;
        }
        case QMRTFWord::kFont: LookUpFont(n); break;
        case QMRTFWord::kFontSize:
            // A size the text cannot hold leaves the size as it was.
            if (n / 2 >= 1) f.size = std::min(n / 2, kQMLargestFontSize);
            break;
        case QMRTFWord::kAlignLeft: f.alignment = 0; break;
        case QMRTFWord::kAlignCenter: f.alignment = 1; break;
        case QMRTFWord::kAlignRight: f.alignment = 2; break;
        case QMRTFWord::kAlignJustify: f.alignment = 3; break;
        case QMRTFWord::kFirstIndent:
            if (n / 20 != 0) f.firstIndent = std::clamp(n / 20, -kMostIndent, kMostIndent);
            break;
        case QMRTFWord::kLeftIndent:
            if (n / 20 != 0) f.leftIndent = std::clamp(n / 20, -kMostIndent, kMostIndent);
            break;
        case QMRTFWord::kRightIndent:
            if (n / 20 != 0) f.rightPosition = fSink.GetPageWidth() - std::clamp(n / 20, -kMostIndent, kMostIndent);
            break;
        case QMRTFWord::kParagraph: AddCharacter('\r'); break;
        case QMRTFWord::kLine: AddCharacter(0x0A); break;
        case QMRTFWord::kPageBreak: AddCharacter(0x0C); break;
        case QMRTFWord::kTab: AddCharacter('\t'); break;
        case QMRTFWord::kLeftQuote: AddCharacter(0x91); break;
        case QMRTFWord::kRightQuote: AddCharacter(0x92); break;
        case QMRTFWord::kLeftDoubleQuote: AddCharacter(0x93); break;
        case QMRTFWord::kRightDoubleQuote: AddCharacter(0x94); break;
        case QMRTFWord::kEmDash: AddCharacter(0x97); break;
        case QMRTFWord::kEnDash: AddCharacter(0x96); break;
        case QMRTFWord::kBullet: AddCharacter(0xB7); break;
        case QMRTFWord::kAnsi: fCharacterSet = CharacterSet::kAnsi; break;
        case QMRTFWord::kMac: fCharacterSet = CharacterSet::kMac; break;
        case QMRTFWord::kUnicode: AddUnicode(n); break;
        case QMRTFWord::kUnicodeSkip: f.unicodeSkip = std::clamp(n, 0, 16); break;
    }
    return true;
}

// --- Text -------------------------------------------------------------------

void QMRTFReader::AddCharacter(unsigned char c) {
    if (fStandInsLeft > 0) {
        --fStandInsLeft;
        return;
    }
    EndHighSurrogate();
    if (fCharacterSet == CharacterSet::kMac && c >= 0x80) c = FromMacRoman(c);
    Append(c);
}

void QMRTFReader::Append(unsigned char c) {
    if (c == '\r') {
        if (fParagraphMark) return;
        fParagraphMark = true;
    } else {
        fParagraphMark = false;
    }
    if (fBuffer.size() >= kMaxRun) Flush();
    fBuffer += char(c);
}

// \uN is a signed 16-bit number: a character beyond 32767 is written as
// a negative one, and one beyond the 16 bits as two, a high and a low
// surrogate. The characters after it that stand in for readers without
// Unicode are dropped; a character that the code page cannot hold becomes
// its stand-in, noted for the writer. A number outside the 16 bits is no
// character: it is passed over, and its stand-ins are the text.
void QMRTFReader::AddUnicode(int32_t value) {
    fStandInsLeft = 0;
    if (value < -32768 || value > 65535) {
        EndHighSurrogate();
        return;
    }
    const char32_t unit = static_cast<char32_t>(value < 0 ? value + 65536 : value);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        EndHighSurrogate();
        fHighSurrogate = unit;
        fStandInsLeft = fFormat.unicodeSkip;
        return;
    }
    char32_t codePoint = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        codePoint = fHighSurrogate != 0 ? 0x10000 + ((fHighSurrogate - 0xD800) << 10) + (unit - 0xDC00) : 0xFFFD;
        fHighSurrogate = 0;
    }
    EndHighSurrogate();
    Append(static_cast<unsigned char>(QMCodePage::TextByteFor(codePoint)));
    fStandInsLeft = fFormat.unicodeSkip;
}

// A high surrogate that no low one follows is half a character: it
// stands as the replacement character.
void QMRTFReader::EndHighSurrogate() {
    if (fHighSurrogate == 0) return;
    fHighSurrogate = 0;
    Append(static_cast<unsigned char>(QMCodePage::TextByteFor(0xFFFD)));
}

void QMRTFReader::Flush() {
    if (fBuffer.empty()) return;
    std::string run;
    run.swap(fBuffer);
    fSink.Write(run, fFormat);
}

// --- Destinations -------------------------------------------------------------

// Up to the "}" that closes the group, which is given back for the main
// loop to close it; a backslash escapes the character after it.
void QMRTFReader::SkipGroup() {
    int depth = 1;
    for (;;) {
        const int c = Next();
        if (c == kEnd) return;
        if (c == '\\') {
            Next();
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            PushBack(c);
            return;
        }
    }
}

// A table of numbered entries (the font table, the style sheet): the
// control word `numberWord` numbers the entries that follow; a name runs to
// ";", which it takes, and a brace or a backslash after it is left for the
// loop, so the depth stays right; a hexadecimal escape in a name is its
// byte. Names are trimmed of spaces, tabs dropped. Each entry is handed the
// other control words that came before its name.
void QMRTFReader::ReadTable(std::string_view numberWord, size_t longest, const TableEntry& entry) {
    int depth = 1;
    int32_t number = 0;
    std::vector<Control> words;
    while (depth > 0) {
        const int c = Next();
        if (c == kEnd) break;
        if (c == ';') continue;
        if (c == '{') {
            // An entry of its own: without a number word it is number 0.
            if (depth == 1) {
                number = 0;
                words.clear();
            }
            ++depth;
        } else if (c == '}') {
            --depth;
        } else if (c == '\\') {
            Control control = ReadControl();
            if (control.word == numberWord) number = Number(control.parameter);
            else if (control.word == "*") SkipGroup();
            else if (words.size() < kMaxWord) words.push_back(std::move(control));
        } else {
            std::string name;
            for (int more = c;; more = Next()) {
                if (more == kEnd || more == ';') break;
                if (more == '\\') {
                    const int after = NextRaw();
                    if (after == '\'') {
                        const Control escape = [&] {
                            PushBack(after);
                            return ReadControl();
                        }();
                        if (escape.parameter.size() == 2 && name.size() < longest)
                            name += char(HexValue(escape.parameter[0]) * 16 + HexValue(escape.parameter[1]));
                        continue;
                    }
                    PushBack(after);
                    PushBack(more);
                    break;
                }
                if (more == '{' || more == '}') {
                    PushBack(more);
                    break;
                }
                if (more != '\t' && name.size() < longest) name += char(more);
            }
            const size_t first = name.find_first_not_of(' ');
            name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
            entry(number, std::move(name), words);
            words.clear();
        }
    }
    DropGroup();
}

void QMRTFReader::ReadFontTable() {
    ReadTable("f", kMaxFontName, [this](int32_t number, std::string name, const std::vector<Control>&) {
        fFonts.emplace_back(number, std::move(name));
    });
}

void QMRTFReader::ReadStyleSheet() {
    ReadTable("s", 256, [this](int32_t number, const std::string& name, const std::vector<Control>& words) {
        const size_t at = size_t(std::clamp(number, 0, kStyleCount - 1));
        const int32_t element = ElementForStyleName(name);
        if (!element) return;
        fStyles[at] = element;
        QMRTFStyle& style = fStyleSheet[at];
        style = QMRTFStyle();
        style.name = name;
        for (const Control& word : words) {
            const int32_t n = Number(word.parameter);
            if (word.word == "sbasedon") style.basedOn = n;
            else if (word.word == "snext") style.next = n;
            else if (word.word == "li") style.leftIndent = std::clamp(n / 20, -kMostIndent, kMostIndent);
            else if (word.word == "ri") style.rightIndent = std::clamp(n / 20, -kMostIndent, kMostIndent);
            else if (word.word == "sb") style.spaceBefore = std::clamp(n / 20, 0, kMostIndent);
            else if (word.word == "fs" && n / 2 >= 1) style.size = std::min(n / 2, kQMLargestFontSize);
            else if (word.word == "caps") style.capitals = !StartsWithZero(word.parameter);
        }
    });
}

// A font that is not installed becomes the program's Courier.
void QMRTFReader::LookUpFont(int32_t number) {
    const auto found = std::find_if(fFonts.begin(), fFonts.end(), [&](const auto& font) { return font.first == number; });
    if (found == fFonts.end()) return;
    std::string name = found->second;
    if (!QMFontTable::Get().HasFont(name)) name = "Courier";
    if (name == "Courier") name = kQMRTFDefaultFont;
    fFormat.fontName = name;
}
