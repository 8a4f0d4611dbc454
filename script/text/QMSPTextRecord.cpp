#include "QMSPTextRecord.h"

#include <vector>

#include "QMHighCharTable.h"
#include "QMIStream.h"
#include "QMMultiPageText.h"
#include "QMOStream.h"
#include "QMSPText.h"
#include "QMSceneSummaries.h"
#include "QMScriptNameFixup.h"
#include "QMStreamObjectVector.h"
#include "QMString.h"
#include "QMTxText.h"

namespace {

constexpr const char* kPageMark = "PAGE";

// The pages of the text object beneath; null for a text without pages.
QMMultiPageText* PagesOf(QMSPText& text) { return dynamic_cast<QMMultiPageText*>(&QMTxTextOf(text)); }

}  // namespace

void QMSPTextRecord::Write(QMOStream& out) const {
    QMTxTextOf(fText).Write(out);
    out.WriteObject(fText.GetTextData());
    WriteScenePageInfo(out);
    if (QMMultiPageText* pages = PagesOf(fText)) out.WriteObject(pages->GetPageData());
}

void QMSPTextRecord::Read(QMIStream& in) {
    // Set by the engine's read of each text item; an empty text reads none.
    gTextReadUnmapped = true;
    QMTxTextOf(fText).Read(in);
    const bool otherCharacterSet = !gTextReadUnmapped;
    in.ReadObject(fText.GetTextData());
    SkipScenePageInfo(in);
    // Absent in files written before the page data was stored: the pages
    // keep what they have.
    if (QMMultiPageText* pages = PagesOf(fText)) in.ReadObject(pages->GetPageData());
    // The names were written in the character set of the text.
    if (otherCharacterSet) QMFixUpScriptNames(fText);
}

void QMSPTextRecord::WriteScenePageInfo(QMOStream& out) const {
    std::vector<std::string> lengths;
    std::vector<std::string> pages;
    if (fScenes != nullptr) {
        lengths.push_back(fScenes->GetLeadingTextLength());
        for (int32_t i = 0; i < fScenes->GetSceneCount(); ++i) {
            lengths.push_back(fScenes->GetLengthText(i));
            pages.push_back(fScenes->GetPageLabel(i));
        }
    } else {
        // A script without scenes has no text before a first one.
        lengths.push_back("0");
    }
    out.WriteObject(QMStreamObjectVector<std::string>(lengths));
    out.WriteString(std::string(kPageMark));
    out.WriteObject(QMStreamObjectVector<std::string>(pages));
}

void QMSPTextRecord::SkipScenePageInfo(QMIStream& in) {
    std::vector<QMString> skipped;
    QMStreamObjectVector<QMString> vector(skipped);
    in.ReadObject(vector);
    std::string mark;
    in.ReadString(mark);
    in.ReadObject(vector);
}
