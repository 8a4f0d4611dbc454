#include "QMFileConverterImportObject.h"

#include <algorithm>

#include "QMCodePage.h"
#include "QMElement.h"
#include "QMElementList.h"
#include "QMElementType.h"
#include "QMException.h"
#include "QMFileConverterExportObject.h"
#include "QMIStream.h"
#include "QMRangeSpec.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMTextPosition.h"
#include "QMTxText.h"
#include "QMTypefillMgr.h"

namespace {

constexpr uint32_t Pack(const char (&code)[5]) {
    return uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 | uint32_t(uint8_t(code[2])) << 8 |
           uint32_t(uint8_t(code[3]));
}

constexpr uint32_t kSignature = Pack(QMFileConverter::kSignature);
constexpr uint32_t kTextChunk = Pack(QMFileConverter::kTextChunk);
// A few control bytes a damaged text may hold without being no text.
constexpr int64_t kStrayControls = 8;

// Tabs and returns stay; other control bytes (a damaged file's) go.
std::string WithoutControlBytes(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 || c == '\t' || c == '\r') text += ch;
    }
    return text;
}

bool HasLower(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return QMCodePage::IsLower(static_cast<unsigned char>(c)); });
}

}  // namespace

QMFileConverterImportObject::QMFileConverterImportObject(QMSPDocument& document, QMIStream* input, std::string name)
    : QMImportObject(document.GetText(), input, std::move(name)), fScript(document.GetSPText()) {}

int32_t QMFileConverterImportObject::GetStepCount() { return fLength >= 0 ? fLength : GetInput()->GetLength(); }

bool QMFileConverterImportObject::DoStep(int32_t& counter) {
    QMIStream& in = *GetInput();
    if (fLength < 0) {
        fLength = in.GetLength();
        const int32_t start = in.GetPosition();
        uint32_t signature = 0;
        if (in.Remaining() >= QMFileConverter::kHeaderLength) in.ReadUInt32(signature);
        fHasSignature = signature == kSignature;
        if (fHasSignature) {
            int32_t ignored = 0;
            for (int i = 0; i < 4; ++i) in.ReadInt32(ignored);
        } else {
            in.SetPosition(start);
            RefuseUnlessText();
        }
    }
    if (in.GetPosition() < fLength) {
        if (fHasSignature) ReadChunk();
        else ReadLine();
    }
    counter = in.GetPosition();
    if (counter < fLength) return true;
    // Every paragraph brings its return; the last one opens no paragraph
    // of its own.
    QMTextInterface& text = *GetTarget();
    const int32_t end = text.GetTextLength();
    if (end > 0 && text.GetCharAt(QMTextPosition(end - 1)) == '\r')
        text.DeleteText(QMRangeSpec(end - 1, end));
    return false;
}

// Text laid out with tabs and spaces holds no NUL byte and hardly any
// other control byte: a file that is neither that nor a File Converter
// file (another program's data, noise) is refused, not read as a script
// of garbage.
void QMFileConverterImportObject::RefuseUnlessText() {
    QMIStream& in = *GetInput();
    const int32_t start = in.GetPosition();
    std::string block(64 * 1024, '\0');
    int64_t bytes = 0;
    int64_t controls = 0;
    for (int32_t read; (read = in.ReadAvailable(block.data(), int32_t(block.size()))) > 0;) {
        for (int32_t i = 0; i < read; ++i) {
            const auto c = static_cast<unsigned char>(block[size_t(i)]);
            if (c == 0) {
                in.SetPosition(start);
                throw QMException(QMFileConverterTexts::kNotAFile, 0);
            }
            controls += (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F;
        }
        bytes += read;
    }
    in.SetPosition(start);
    if (controls > kStrayControls && controls * 100 > bytes) throw QMException(QMFileConverterTexts::kNotAFile, 0);
}

void QMFileConverterImportObject::ReadChunk() {
    QMIStream& in = *GetInput();
    // A chunk's type and length, then its data; a length that runs past the
    // end of the file is damage, reported before anything is allocated.
    if (in.Remaining() < 8) QMIStream::ThrowCorrupted();
    uint32_t type = 0;
    int32_t length = 0;
    in.ReadUInt32(type);
    in.ReadInt32(length);
    if (length < 0) QMIStream::ThrowCorrupted();
    in.CheckFits(length);
    std::string data(static_cast<size_t>(length), '\0');
    in.ReadBytes(data.data(), length);
    // A text chunk too short to hold its element code holds no paragraph.
    if (type != kTextChunk || length < 4) return;
    const auto byte = [&data](size_t i) { return uint32_t(uint8_t(data[i])); };
    const auto code = static_cast<int32_t>(byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3));
    std::string_view text(data);
    text.remove_prefix(4);
    text = text.substr(0, text.find('\0'));
    // A chunk is one paragraph: one without its closing return gets it, so
    // that the next chunk does not run into it.
    std::string paragraph = WithoutControlBytes(text);
    if (paragraph.empty() || paragraph.back() != '\r') paragraph += '\r';
    InsertParagraph(std::move(paragraph), QMFileConverter::TypeForCode(code));
}

void QMFileConverterImportObject::ReadLine() {
    QMIStream& in = *GetInput();
    std::string line;
    uint8_t c = 0;
    while (in.Remaining() > 0) {
        in.ReadByte(c);
        if (c == '\r' || c == '\n') {
            // CR LF is one line end.
            if (c == '\r' && in.Remaining() > 0) {
                in.ReadByte(c);
                if (c != '\n') in.SetPosition(in.GetPosition() - 1);
            }
            break;
        }
        line += static_cast<char>(c);
    }
    if (std::all_of(line.begin(), line.end(), [](char ch) { return ch == ' ' || ch == '\t' || ch == '\f' || ch == '\v'; }))
        return;
    size_t tabs = 0;
    while (tabs < line.size() && line[tabs] == '\t') ++tabs;
    size_t spaces = 0;
    while (spaces < line.size() && line[spaces] == ' ') ++spaces;
    struct Layout {
        int32_t type;
        size_t removed;
    };
    namespace T = QMElementTypeCode;
    const Layout layout = tabs >= 3        ? Layout{T::kCharacter, 3}
                          : tabs == 2      ? Layout{T::kParenthetical, 2}
                          : tabs == 1      ? Layout{T::kDialogue, 1}
                          : spaces >= 10   ? Layout{T::kTransition, spaces}
                          : HasLower(line) ? Layout{T::kAction, spaces}
                                           : Layout{T::kSceneHeading, spaces};
    const size_t removed = layout.removed;
    const int32_t type = layout.type;
    InsertParagraph(WithoutControlBytes(std::string_view(line).substr(removed)) + '\r', type);
}

void QMFileConverterImportObject::InsertParagraph(std::string text, int32_t type) {
    if (QMTypefillMgr* typefill = QMTypefillMgr::Instance()) {
        std::string learnt = text;
        if (!learnt.empty() && learnt.back() == '\r') learnt.pop_back();
        typefill->Learn(learnt, fScript, type);
    }
    const QMElementList& elements = fScript.GetElementList();
    const QMElement* element = elements.FindByTypeCode(type);
    if (!element) element = elements.GetGeneralElement();
    const int32_t start = GetTarget()->GetTextLength();
    AppendText(text);
    if (element) fScript.SetElementOnRange(*element, QMRangeSpec::QMRangeSpecAtOffset(start), QMKeepParentheses::kNo);
}
