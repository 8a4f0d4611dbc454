/*
 * Turns a foreign file's bytes into text in the code page, and runs the importers over an
 * in-memory copy of what they are given. The plain text imports take text that is already decoded,
 * so DecodeText belongs before them; the RTF and converter imports take the file's raw bytes. An
 * import wraps its input in a BytesInput and hands that stream to an importer, which Run drives
 * while the text's drawing is suspended. ImportRTFScript keeps the same order itself, since it
 * calls a function and has no importer object to pass, and RTFPlainText suspends nothing because
 * it writes to memory.
 */
#include "QMImportFile.h"

#include <memory>
#include <string>

#include "QMCodePage.h"
#include "QMException.h"
#include "QMFileConverterImportObject.h"
#include "QMIStream.h"
#include "QMImportedTitlePage.h"
#include "QMMemObject.h"
#include "QMMultiPageText.h"
#include "QMOTextStream.h"
#include "QMRTFImportObject.h"
#include "QMRangeSpec.h"
#include "QMRTFScriptImport.h"
#include "QMSPDocument.h"
#include "QMTextCleaner.h"
#include "QMTextImportObject.h"
#include "QMTextInterface.h"
#include "QMTxText.h"

namespace {

enum class Endian { kLittle, kBig };

// UTF-16 after its byte-order mark, in the code page: each character its
// own byte or its stand-in (noted as lost); a lone surrogate is U+FFFD, an
// odd last byte is dropped.
std::string UTF16ToText(std::string_view bytes, Endian endian) {
    std::string text;
    text.reserve(bytes.size() / 2);
    // Reads two bytes, so the caller keeps i + 1 inside the input. The casts to unsigned char stop
    // bytes from 0x80 up from spreading their sign into the other half.
    const auto unit = [&](size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return endian == Endian::kLittle ? char32_t(a | b << 8) : char32_t(a << 8 | b);
    };
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra
                // step of 2 then skips the low half, which would otherwise be read again as a lone
                // surrogate.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // A joined pair is at least 0x10000, so only unpaired halves are caught here.
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
        text += QMCodePage::TextByteFor(c);
    }
    return text;
}

// A stream over a copy of the bytes.
class BytesInput {
public:
    // The extra byte keeps the requested size above zero for empty input.
    explicit BytesInput(std::string_view bytes) : fBlock(static_cast<int32_t>(bytes.size()) + 1, 64 * 1024) {
        if (!bytes.empty()) fBlock.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
        fIn = std::make_unique<QMIStream>(fBlock);
        fIn->Rewind();
    }
    QMIStream* Stream() { return fIn.get(); }

private:
    // Declared before the stream that reads it, so that the stream is destroyed first.
    QMMemObject fBlock;
    std::unique_ptr<QMIStream> fIn;
};

}  // namespace

namespace QMImportFile {

std::string WhyNotText(std::string_view bytes) {
    // The marks are tested before the search for NUL, because UTF-16 holds a zero byte in every
    // plain Latin letter.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return {};
    return bytes.find('\0') == std::string_view::npos ? std::string() : QMImportFileTexts::kBinary;
}

std::string DecodeText(std::string_view bytes) {
    if (const std::string why = WhyNotText(bytes); !why.empty()) throw QMException(why, 0);
    if (bytes.starts_with("\xFF\xFE")) return UTF16ToText(bytes.substr(2), Endian::kLittle);
    if (bytes.starts_with("\xFE\xFF")) return UTF16ToText(bytes.substr(2), Endian::kBig);
    // Only the mark goes: the bytes after it must still prove valid UTF-8, or they are copied
    // unchanged like any other text.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (QMCodePage::IsValidUTF8(bytes)) return QMCodePage::TextFromUTF8(bytes);
    return std::string(bytes);
}

bool Run(QMTextInterface& text, QMImportObject& importer) {
    // Drawing comes back also when the import throws.
    struct Suspended {
        QMTextInterface& text;
        explicit Suspended(QMTextInterface& t) : text(t) { text.SuspendDrawing(); }
        // Runs on every way out of Run, after the caret has been set without a redraw, so one
        // redraw shows the finished text and its selection.
        ~Suspended() { text.ResumeDrawing(QMRedraw::kYes); }
    } suspended(text);
    if (importer.Import() != 0) return false;
    // The importers fill the text at the caret, at its end: the new
    // document opens at its start, as any document does.
    text.SelectRange(QMRangeSpec(0, 0), QMRedraw::kNo);
    return true;
}

void CheckPlainTextSize(std::string_view text) {
    // Exactly 4,194,304 bytes still pass.
    if (text.size() > kMaxPlainTextBytes) throw QMException(QMImportFileTexts::kTooLarge, 0);
}

bool ImportPlainTextScript(QMSPDocument& document, std::string_view text, const std::string& name) {
    // Checked before the copy is made and before the importer sees the document, so a refusal
    // leaves both untouched.
    CheckPlainTextSize(text);
    BytesInput input(text);
    QMTextImportObject importer(document, input.Stream(), name);
    if (!Run(*document.GetText(), importer)) return false;
    // Reached only after a completed import; a document without a title page simply goes without
    // the imported one.
    if (const std::shared_ptr<QMMultiPageText>& titlePage = document.GetTitlePage())
        QMPutImportedTitlePage(*titlePage, importer.GetTitlePage());
    return true;
}

bool ImportPlainTextDocument(QMTextInterface& target, std::string_view text, const std::string& name) {
    CheckPlainTextSize(text);
    BytesInput input(text);
    QMTextCleaner importer(&target, input.Stream(), name);
    return Run(target, importer);
}

bool ImportFileConverter(QMSPDocument& document, std::string_view bytes, const std::string& name) {
    BytesInput input(bytes);
    QMFileConverterImportObject importer(document, input.Stream(), name);
    return Run(*document.GetText(), importer);
}

bool ImportRichText(QMTxText& text, std::string_view bytes, const std::string& name) {
    BytesInput input(bytes);
    QMRTFImportObject importer(&text, input.Stream(), name);
    // IsRTF is asked only once the import has run to its end; false therefore means either
    // cancelled or not RTF.
    return Run(text, importer) && importer.IsRTF();
}

bool ImportRTFScript(QMSPDocument& document, std::string_view bytes, const std::string& name) {
    BytesInput input(bytes);
    // Drawing comes back also when an import throws.
    QMTextInterface& text = *document.GetText();
    text.SuspendDrawing();
    struct Resume {
        QMTextInterface& text;
        ~Resume() { text.ResumeDrawing(QMRedraw::kYes); }
    } resume{text};
    // Leaving here still resumes drawing, through the guard above.
    if (!QMImportRTFAsScript(document, *input.Stream(), name)) return false;
    text.SelectRange(QMRangeSpec(0, 0), QMRedraw::kNo);
    return true;
}

std::optional<std::string> RTFPlainText(std::string_view bytes, const std::string& name) {
    BytesInput input(bytes);
    QMMemObject output(static_cast<int32_t>(bytes.size()) + 1, 64 * 1024);
    {
        // The inner block ends the importer and its output stream before the memory is read below.
        QMOTextStream plain(output);
        QMRTFImportObject importer(nullptr, input.Stream(), name, plain);
        if (importer.Import() != 0 || !importer.IsRTF()) return std::nullopt;
    }
    return std::string(output.GetData(), static_cast<size_t>(output.GetLength()));
}

}  // namespace QMImportFile
