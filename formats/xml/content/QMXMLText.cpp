#include "QMXMLText.h"

#include <algorithm>

#include "QMEmbeddedRef.h"
#include "QMException.h"
#include "QMNestedRangeSpec.h"
#include "QMRangeSpec.h"
#include "QMTextPosition.h"
#include "QMTextUpdateHold.h"
#include "QMTxText.h"
#include "QMXMLDynamicLabel.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLParagraphAttributes.h"
#include "QMXMLParagraphNodeReader.h"
#include "QMXMLParagraphNodeWriter.h"
#include "QMXMLUserDataNode.h"
#include "QMXMLStyleRuns.h"
#include "QMXMLTabStops.h"
#include "QMXMLTextNodeReader.h"

namespace {

// The characters an embedded object stands as in the text ("[" and "]").
constexpr int32_t kEmbeddedRefLength = 2;

}  // namespace

QMXMLText::QMXMLText(QMXMLCursor& cursor, QMTxText& text) : fCursor(cursor), fText(text) {}

QMXMLText::~QMXMLText() = default;

std::unique_ptr<QMXMLNodeReader> QMXMLText::CreateReader() { return CreateReaderNamed(fCursor.GetNodeName()); }

std::unique_ptr<QMXMLNodeReader> QMXMLText::CreateReaderNamed(std::string_view name) {
    if (name == "DynamicLabel") return std::make_unique<QMXMLDynamicLabelNodeReader>(*this, fCursor);
    if (name == "Paragraph") return std::make_unique<QMXMLTextParagraphNodeReader>(*this, fCursor);
    if (name == "Text") return std::make_unique<QMXMLTextNodeReader>(*this, fCursor);
    if (name == "Tabstops") return std::make_unique<QMXMLTabStopsNodeReader>(*this, fCursor);
    if (name == "UserParagraphData") return std::make_unique<QMXMLUserDataNodeReader>(*this, fCursor);
    return std::make_unique<QMNullXMLNodeReader>(*this, fCursor);
}

std::unique_ptr<QMXMLNodeWriter> QMXMLText::CreateWriter(QMGenericRange<int> paragraph) {
    return std::make_unique<QMXMLTextParagraphNodeWriter>(fText, fCursor, paragraph, GetStyleRuns());
}

const QMXMLStyleRuns& QMXMLText::GetStyleRuns() const {
    if (!fStyleRuns) throw QMException("A paragraph is written only while its content is", 0);
    return *fStyleRuns;
}

void QMXMLText::ReadContent(std::string_view name) {
    const QMXMLReadNode node(fCursor, name);
    if (!node.Exists()) return;
    ReadParagraphs();
}

void QMXMLText::ReadParagraphs() {
    const QMTextUpdateHold hold(fText, QMRedraw::kNo);
    // The content element itself is walked by the null reader.
    QMNullXMLNodeReader(*this, fCursor).Read();
    Flush();
}

void QMXMLText::WriteContent(std::string_view name) {
    const QMXMLNewNode node(fCursor, name);
    WriteParagraphs();
}

void QMXMLText::WriteParagraphs() {
    fStyleRuns = std::make_unique<QMXMLStyleRuns>(fText);
    const int32_t length = fText.GetTextLength();
    for (int32_t at = 0; at <= length;) {
        const QMGenericRange<int> paragraph =
            fText.ResolveRange(QMParagraphRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(at), 1));
        CreateWriter(paragraph)->Write();
        // A paragraph always ends at or after the offset asked for.
        at = std::max(paragraph.GetEnd(), at) + 1;
    }
    fStyleRuns.reset();
}

int32_t QMXMLText::GetReadLength() const {
    return fText.GetTextLength() + int32_t(fChars.size()) + kEmbeddedRefLength * int32_t(fEmbeds.size());
}

int32_t QMXMLText::AppendChars(std::string_view chars) {
    const int32_t start = GetReadLength();
    fChars.append(chars);
    return start;
}

void QMXMLText::AppendEmbeddedRef(EmbeddedRefMaker make) { fEmbeds.push_back({fChars.size(), std::move(make)}); }

// The characters read go in at the text's end in pieces, each waiting
// object after the piece before it, as if the text were put in before each
// object; each object goes in with the selection at the end (an object
// replaces a selection). The pieces are not copied, and the characters'
// memory goes once they are in.
void QMXMLText::InsertCharsAndEmbeds() {
    const std::string_view chars(fChars);
    size_t from = 0;
    for (Embed& embed : fEmbeds) {
        if (embed.charsBefore > from)
            fText.InsertTextRaw(chars.substr(from, embed.charsBefore - from),
                                QMRangeSpec::QMRangeSpecAtOffset(fText.GetTextLength()));
        from = std::max(from, embed.charsBefore);
        const std::unique_ptr<QMEmbeddedRef> object = embed.make();
        if (!object) throw QMException("An embedded object read was not made", 0);
        const int32_t at = fText.GetTextLength();
        fText.SelectRange(QMRangeSpec::QMRangeSpecAtOffset(at), QMRedraw::kNo);
        fText.InsertEmbeddedRef(*object, QMTextPosition(at));
        // The offsets read after the object counted it at this length.
        if (fText.GetTextLength() != at + kEmbeddedRefLength)
            throw QMException("An embedded object did not take the characters the reader counted for it", 0);
    }
    if (from < chars.size())
        fText.InsertTextRaw(chars.substr(from), QMRangeSpec::QMRangeSpecAtOffset(fText.GetTextLength()));
    std::string().swap(fChars);
    fEmbeds.clear();
}

void QMXMLText::AddRunFormat(QMGenericRange<int> run, const QMFontDesc& desc) {
    if (desc.IsAnyValid() && run.GetStart() < run.GetEnd()) fRuns.push_back({run, desc});
}

void QMXMLText::AddParagraph(int32_t start, QMXMLParagraphFormat format) {
    const bool plain = format.tabStops.empty() && format.number.empty() && format.bookmark.empty() &&
                       format.label.empty() && format.userData.empty() && !format.scene && format.notes.empty();
    if (plain)
        fParagraphs.push_back({start, format.element, std::move(format.desc), nullptr});
    else
        fParagraphs.push_back({start, nullptr, QMParagraphDesc(), std::make_unique<QMXMLParagraphFormat>(std::move(format))});
}

void QMXMLText::Flush() {
    const int32_t end = GetReadLength();
    InsertCharsAndEmbeds();
    // A paragraph nested in another (an odd file) ends before the outer one.
    const auto byStart = [](const Paragraph& a, const Paragraph& b) { return a.start < b.start; };
    if (!std::is_sorted(fParagraphs.begin(), fParagraphs.end(), byStart))
        std::stable_sort(fParagraphs.begin(), fParagraphs.end(), byStart);
    // Each paragraph's characters, and the same with its mark.
    std::vector<QMGenericRange<int>> texts, wholes;
    texts.reserve(fParagraphs.size());
    wholes.reserve(fParagraphs.size());
    for (size_t i = 0; i < fParagraphs.size(); ++i) {
        const int32_t start = fParagraphs[i].start;
        // The next paragraph's mark ends this one.
        const int32_t next = i + 1 < fParagraphs.size() ? std::max(fParagraphs[i + 1].start, start + 1) : end + 1;
        texts.emplace_back(start, next - 1);
        wholes.emplace_back(start, std::min(next, end));
    }
    if (!fParagraphs.empty()) {
        std::vector<const QMElement*> elements;
        elements.reserve(fParagraphs.size());
        for (const Paragraph& paragraph : fParagraphs)
            elements.push_back(paragraph.full ? paragraph.full->element : paragraph.element);
        PrepareParagraphs(elements, wholes, QMGenericRange<int>(fParagraphs.front().start, end));
    }
    // A plain paragraph's format is lent its attributes and element.
    QMXMLParagraphFormat plain;
    for (size_t i = 0; i < fParagraphs.size(); ++i) {
        Paragraph& paragraph = fParagraphs[i];
        if (!paragraph.full) {
            plain.desc = std::move(paragraph.desc);
            plain.element = paragraph.element;
        }
        ApplyParagraph(paragraph.full ? *paragraph.full : plain, texts[i], wholes[i]);
    }
    for (const Run& run : fRuns) fText.SetCharFormat(run.desc, QMRangeSpec(run.range), QMPrepareUndo::kNo);
    fParagraphs.clear();
    fRuns.clear();
    fText.SelectRange(QMRangeSpec::QMRangeSpecAtOffset(fText.GetTextLength()), QMRedraw::kNo);
}

void QMXMLText::ApplyParagraph(const QMXMLParagraphFormat& format, QMGenericRange<int> text,
                               QMGenericRange<int> whole) {
    const QMRangeSpec range(whole);
    if (IsAnyParagraphAttributeValid(format.desc)) fText.SetParagraphFormat(format.desc, range);
    // The paragraphs all went in with the format of the text's end: each
    // keeps its own tab stops alone.
    for (QMTabStop stop : fText.GetTabStops(range)) {
        stop.kind = 0;
        fText.SetTab(stop, range);
    }
    for (const QMTabStop& stop : format.tabStops) fText.SetTab(stop, range);
    AttachParagraphUserData(fText, format.userData, text);
}
