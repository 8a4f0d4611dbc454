#include "QMXMLSPEmbeddedRef.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "QMElement.h"
#include "QMElementList.h"
#include "QMEmbeddedDualDialogue.h"
#include "QMEmbeddedOmittedScene.h"
#include "QMNestedRangeSpec.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMSPXMLText.h"
#include "QMSceneSummaries.h"
#include "QMScript.h"
#include "QMTextPosition.h"
#include "QMTextUpdateHold.h"
#include "QMTxText.h"
#include "QMXMLCursor.h"
#include "QMXMLNodeAccess.h"

namespace {

constexpr char kParagraph[] = "Paragraph";
constexpr char kParagraphMark[] = "\r";
constexpr int32_t kSceneHeading = 3;
constexpr int32_t kCharacter = 5;

// A script of its own for the paragraphs of one embedded text: the main
// text's page area and a copy of its elements, each defined anew as a
// style of this text (the main text's styles mean nothing here).
class ScratchScript {
public:
    explicit ScratchScript(QMSPText& main) {
        auto base = std::make_unique<QMSPTxTextBase>(nullptr, nullptr);
        fTx = &base->GetTxText();
        fScript = std::make_unique<QMScript>(std::move(base));
        fTx->SetViewRect(QMTxTextOf(main).GetViewRect());
        QMElementList& elements = fScript->GetElementList();
        elements = main.GetElementList();
        for (int32_t i = 0; i < elements.GetCount(); ++i) {
            elements.At(i).GetParagraphSpec().SetStyleSheetID(QMStyleSheetID());
            fScript->ApplyElementStyle(elements.At(i), QMChangeExisting::kNo);
        }
    }

    QMSPText& Text() { return fScript->GetText(); }
    QMTxText& Tx() { return *fTx; }
    QMScript& Script() { return *fScript; }

private:
    std::unique_ptr<QMScript> fScript;
    QMTxText* fTx = nullptr;
};

// The paragraphs of a text without their marks, as the content writer
// walks them: an empty last paragraph after a final mark too. With a
// range, those from its start to its end.
template <class Visit>
void ForEachParagraph(QMTxText& text, Visit visit, std::optional<QMGenericRange<int>> range = std::nullopt) {
    const int32_t length = range ? range->GetEnd() : text.GetTextLength();
    for (int32_t at = range ? range->GetStart() : 0; at <= length;) {
        const QMGenericRange<int> paragraph =
            text.ResolveRange(QMParagraphRangeSpec(QMRangeSpec::QMRangeSpecAtOffset(at), 1));
        visit(paragraph);
        at = std::max(paragraph.GetEnd(), at) + 1;
    }
}

// The index in `elements` of the element whose paragraph style the id
// has; -1 when none.
int32_t ElementIndexOf(const QMElementList& elements, const QMStyleSheetID& id) {
    return elements.IndexOf(elements.FindByParagraphStyle(id));
}

std::string SceneHeadingName(const QMElementList& elements) {
    const QMElement* heading = elements.FindByTypeCode(kSceneHeading);
    return heading ? heading->GetName() : "Scene Heading";
}

// The writer of "DualDialogue" or "OmittedScene": the paragraphs of each of
// its texts in turn.
class EmbeddedTextsWriter : public QMXMLNodeWriter {
public:
    EmbeddedTextsWriter(QMXMLCursor& cursor, std::string_view name, QMSPText& main,
                        std::shared_ptr<QMEmbeddedRef> object, std::vector<QMTxText*> texts)
        : QMXMLNodeWriter(cursor, name), fMain(main), fObject(std::move(object)), fTexts(std::move(texts)) {}

    void Write() override {
        for (QMTxText* text : fTexts) WriteEmbeddedText(*text);
    }

private:
    void WriteEmbeddedText(QMTxText& text);

    QMSPText& fMain;
    std::shared_ptr<QMEmbeddedRef> fObject;  // holds the texts
    std::vector<QMTxText*> fTexts;
};

// The text's paragraphs go into a scratch script, each with the scratch
// element that has its paragraph style in the main script. An empty text
// is one empty Scene Heading paragraph.
void EmbeddedTextsWriter::WriteEmbeddedText(QMTxText& text) {
    const QMElementList& mainElements = fMain.GetElementList();
    if (text.GetTextLength() == 0) {
        const QMXMLNewNode paragraph(GetCursor(), kParagraph);
        GetCursor().SetAttribute("Type", SceneHeadingName(mainElements));
        const QMXMLNewNode run(GetCursor(), "Text");
        return;
    }
    std::vector<int32_t> elementOf;
    ForEachParagraph(text, [&](QMGenericRange<int> paragraph) {
        elementOf.push_back(ElementIndexOf(mainElements, text.GetStyleSheetID(QMRangeSpec(paragraph))));
    });
    ScratchScript scratch(fMain);
    scratch.Tx().PasteText(text, QMRangeSpec(0, 0));
    const QMElementList& elements = scratch.Text().GetElementList();
    size_t i = 0;
    ForEachParagraph(scratch.Tx(), [&](QMGenericRange<int> paragraph) {
        const int32_t index = i < elementOf.size() ? elementOf[i] : -1;
        ++i;
        if (index < 0 || index >= elements.GetCount() || scratch.Text().GetElementAt(paragraph.GetStart())) return;
        // Through the mark: an empty paragraph is styled over its mark.
        const QMRangeSpec whole(paragraph.GetStart(), std::max(paragraph.GetEnd(), paragraph.GetStart() + 1));
        scratch.Tx().SetStyleSheetID(elements.At(index).GetParagraphSpec().GetStyleSheetID(), whole);
    });
    QMSPXMLText(GetCursor(), scratch.Text()).WriteParagraphs();
}

}  // namespace

void QMXMLSPEmbeddedRefNodeReader::Read() {
    // Not ReadChildren: the paragraphs were read by the body, and a second
    // walk would hand what they hold (notes, scene properties) over again.
    ProgressTick();
    ReadAttributes();
    ReadBody();
    Finish();
}

void QMXMLSPEmbeddedRefNodeReader::ReadBody() {
    QMXMLCursor& cursor = GetCursor();
    if (!cursor.EnterChild(kParagraph)) return;
    cursor.GoToParent();
    ScratchScript scratch(fMain);
    QMSPXMLText factory(cursor, scratch.Text());
    {
        const QMTextUpdateHold hold(scratch.Tx(), QMRedraw::kNo);
        QMNullXMLNodeReader(factory, cursor).Read();
        factory.Flush();
    }
    fBuilt = BuildEmbeddedRef(scratch.Text());
}

// The object goes in after what was read so far, with it.
void QMXMLSPEmbeddedRefNodeReader::Finish() {
    if (!fBuilt) return;
    // Held where the (copyable) maker can hand it over once.
    GetFactory().AppendEmbeddedRef(
        [built = std::make_shared<std::unique_ptr<QMEmbeddedRef>>(std::move(fBuilt))] { return std::move(*built); });
}

namespace {

// The block of the scratch's paragraphs in the range: the left column runs
// up to the first Character paragraph after the first paragraph, the right
// column from there; without one, everything is the left column.
std::unique_ptr<QMEmbeddedRef> BuildDualDialogue(QMSPText& main, QMSPText& scratch, QMGenericRange<int> paragraphs) {
    QMTxText& text = QMTxTextOf(scratch);
    const int32_t start = paragraphs.GetStart();
    const int32_t end = paragraphs.GetEnd();
    std::optional<int32_t> split;
    bool first = true;
    ForEachParagraph(
        text,
        [&](QMGenericRange<int> paragraph) {
            if (!first && !split && scratch.GetTypeCodeAt(paragraph.GetStart()) == kCharacter)
                split = paragraph.GetStart();
            first = false;
        },
        paragraphs);
    std::shared_ptr<QMTxText> left = text.CopyRangeToNewText(QMRangeSpec(start, split.value_or(end)));
    std::shared_ptr<QMTxText> right;
    if (split) {
        // The left column loses the mark before the split.
        const int32_t leftEnd = left->GetTextLength();
        if (leftEnd > 0) left->DeleteText(QMRangeSpec(leftEnd - 1, leftEnd));
        right = text.CopyRangeToNewText(QMRangeSpec(*split, end));
    } else {
        right = std::make_shared<QMTxText>(nullptr, nullptr);
    }
    // Laid out now, so the embed takes the block's height as it goes in.
    // The columns are this block's alone and it goes in as it is: they are
    // measured themselves, and the record it goes in with is the one of
    // the columns as read.
    auto block = std::make_unique<QMEmbeddedDualDialogue>(main.GetElementList(), std::move(left), std::move(right));
    block->LayoutKeepingRecord(main.GetElementList());
    return block;
}

// Whether the first child element of the element under the cursor is a
// "Paragraph" (the cursor stays).
bool FirstChildElementIsAParagraph(QMXMLCursor& cursor) {
    constexpr int32_t kElementNode = 1;  // the DOM's node type of an element
    if (!cursor.EnterChild(kParagraph)) return false;
    const bool first = !cursor.HasPrecedingSiblingOfType(kElementNode);
    cursor.GoToParent();
    return first;
}

}  // namespace

// The scratch script of a batch and the factory that reads into it.
class QMXMLDualDialogueBatch::Scratch {
public:
    Scratch(QMSPText& main, QMXMLCursor& cursor) : fMain(main), fScript(main), fFactory(cursor, fScript.Text()) {}

    // Nothing of it is in its text yet: a block read now goes in with the
    // ones before it, as a block read alone would.
    bool IsUntouched() { return !fPutIn && fScript.Tx().GetTextLength() == 0; }

    QMGenericRange<int> Read(QMXMLCursor& cursor) {
        // A block's first paragraph follows the mark that ends the block
        // before it (nothing when that one had no characters).
        const int32_t before = fFactory.GetReadLength();
        // Drawing held, as for a block read alone (a field puts the text
        // in while it is read).
        const QMTextUpdateHold hold(fScript.Tx(), QMRedraw::kNo);
        QMNullXMLNodeReader(fFactory, cursor).Read();
        const int32_t start = before > 0 ? before + 1 : 0;
        return {start, std::max(start, fFactory.GetReadLength())};
    }

    std::unique_ptr<QMEmbeddedRef> Make(QMGenericRange<int> paragraphs) {
        if (!fPutIn) {
            const QMTextUpdateHold hold(fScript.Tx(), QMRedraw::kNo);
            fFactory.Flush();
            fPutIn = true;
        }
        return BuildDualDialogue(fMain, fScript.Text(), paragraphs);
    }

private:
    QMSPText& fMain;
    ScratchScript fScript;
    QMSPXMLText fFactory;
    bool fPutIn = false;
};

QMXMLDualDialogueBatch::Block QMXMLDualDialogueBatch::Read() {
    if (!fScratch || !fScratch->IsUntouched()) fScratch = std::make_shared<Scratch>(fMain, fCursor);
    const QMGenericRange<int> paragraphs = fScratch->Read(fCursor);
    return {fScratch, paragraphs};
}

std::unique_ptr<QMEmbeddedRef> QMXMLDualDialogueBatch::Make(const Block& block) {
    return block.scratch->Make(block.paragraphs);
}

QMXMLDualDialogueReader::QMXMLDualDialogueReader(QMSPText& main, QMSPXMLText& factory, QMXMLCursor& cursor)
    : QMXMLSPEmbeddedRefNodeReader(main, factory, cursor), fMainFactory(factory) {}

void QMXMLDualDialogueReader::ReadBody() {
    if (!FirstChildElementIsAParagraph(GetCursor())) {
        QMXMLSPEmbeddedRefNodeReader::ReadBody();
        return;
    }
    fInBatch = fMainFactory.GetDualDialogueBatch().Read();
}

void QMXMLDualDialogueReader::Finish() {
    if (!fInBatch) {
        QMXMLSPEmbeddedRefNodeReader::Finish();
        return;
    }
    fMainFactory.AppendDualDialogue([block = *fInBatch] { return QMXMLDualDialogueBatch::Make(block); });
}

std::unique_ptr<QMEmbeddedRef> QMXMLDualDialogueReader::BuildEmbeddedRef(QMSPText& scratch) {
    return BuildDualDialogue(GetMain(), scratch, QMGenericRange<int>(0, QMTxTextOf(scratch).GetTextLength()));
}

// The scene's text keeps one paragraph mark after its last paragraph,
// which the writer takes off again.
std::unique_ptr<QMEmbeddedRef> QMXMLOmittedSceneReader::BuildEmbeddedRef(QMSPText& scratch) {
    auto scene = std::make_unique<QMEmbeddedOmittedScene>();
    QMTxText& text = QMTxTextOf(scratch);
    const int32_t length = text.GetTextLength();
    if (length > 0) {
        const std::unique_ptr<QMTxText> copy = text.CopyRangeToNewText(QMRangeSpec(0, length));
        copy->InsertText(kParagraphMark, QMRangeSpec(length, length), QMKeepFormat::kYes, QMRedraw::kNo);
        scene->SetText(*copy);
    } else {
        if (const QMElement* heading = scratch.GetElementList().FindByTypeCode(kSceneHeading))
            text.SetStyleSheetID(heading->GetParagraphSpec().GetStyleSheetID(), QMRangeSpec(0, 0));
        text.InsertText(kParagraphMark, QMRangeSpec(0, 0), QMKeepFormat::kYes, QMRedraw::kNo);
        scene->SetText(text);
    }
    return scene;
}

std::unique_ptr<QMXMLNodeWriter> CreateSPEmbeddedRefWriter(QMSPText& main, QMXMLCursor& cursor,
                                                           QMGenericRange<int> run) {
    QMTxText& text = QMTxTextOf(main);
    auto block = std::make_shared<QMEmbeddedDualDialogue>();
    if (text.FindEmbeddedRef(*block, run.GetStart(), QMEmbeddedRefKind::kDualDialogue) == run.GetStart())
        return std::make_unique<EmbeddedTextsWriter>(
            cursor, "DualDialogue", main, block, std::vector<QMTxText*>{&block->GetLeftText(), &block->GetRightText()});
    auto scene = std::make_shared<QMEmbeddedOmittedScene>();
    if (text.FindEmbeddedRef(*scene, run.GetStart(), QMEmbeddedRefKind::kOmittedScene) != run.GetStart())
        return nullptr;
    // The scene's text without the paragraph mark it keeps after its last
    // paragraph.
    QMTxText& sceneText = scene->GetText();
    const int32_t length = sceneText.GetTextLength();
    if (length > 0 && sceneText.GetCharAt(length - 1) == '\r') sceneText.DeleteText(QMRangeSpec(length - 1, length));
    return std::make_unique<EmbeddedTextsWriter>(cursor, "OmittedScene", main, scene,
                                                 std::vector<QMTxText*>{&sceneText});
}
