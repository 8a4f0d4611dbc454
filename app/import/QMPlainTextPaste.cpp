#include "QMPlainTextPaste.h"

#include "QMElementList.h"
#include "QMIStream.h"
#include "QMImportFile.h"
#include "QMMemObject.h"
#include "QMRangeSpec.h"
#include "QMSPDocument.h"
#include "QMSPText.h"
#include "QMSPTextData.h"
#include "QMScript.h"
#include "QMStyleSheetID.h"
#include "QMTextImportObject.h"
#include "QMTxScrapText.h"
#include "QMTxText.h"

std::unique_ptr<QMTxScrapText> QMPlainTextPasteShaper::Shape(const std::string& text, QMSPText& target) {
    if (text.empty() || text.size() > QMImportFile::kMaxPlainTextBytes) return nullptr;
    QMSPDocument scratch;
    QMScript& script = scratch.GetScript();
    // The target's elements by their names, so that every pasted paragraph
    // finds its own again; its characters, so that their cues are known.
    // Each gets a style of its own in the scratch text.
    QMElementList& elements = script.GetElementList();
    elements = target.GetElementList();
    for (int32_t i = 0; i < elements.GetCount(); ++i) elements.At(i).GetParagraphSpec().SetStyleSheetID(QMStyleSheetID());
    script.ApplyAllElementStyles(QMChangeExisting::kYes);
    scratch.GetSPText().GetTextData().GetTypefillCharacters() = target.GetTextData().GetTypefillCharacters();

    QMMemObject block(static_cast<int32_t>(text.size()) + 1, 4096);
    block.Write(text.data(), static_cast<int32_t>(text.size()));
    QMIStream input(block);
    input.Rewind();
    QMTextImportObject importer(scratch, &input, "pasted text");
    // The import's steps, run here without its progress dialog: a paste is
    // one short edit.
    int32_t counter = 0;
    while (importer.DoStep(counter)) {
    }
    QMTxText& shaped = *scratch.GetText();
    if (shaped.GetTextLength() == 0) return nullptr;
    return shaped.CopyRange(QMRangeSpec(0, shaped.GetTextLength()));
}

void QMRegisterPlainTextPaste() {
    static QMPlainTextPasteShaper shaper;
    QMPlainTextScriptShaper::SetInstance(&shaper);
}
