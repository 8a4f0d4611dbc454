/*
 * Copies the script paragraph by paragraph in slices, with position as a text offset carried from
 * call to call. The preferences decide the path: a text document gets plain lines in the style of
 * element 7, while a script document gets each paragraph through CopyScriptParagraph with its
 * scene number. The header, footer and title are written while position is still 0, before the
 * first paragraph.
 */
#include "QMScriptReport.h"

#include "QMElement.h"
#include "QMParDataObject.h"
#include "QMSceneNumberMgr.h"
#include "QMRangeSpec.h"
#include "QMReportPrefs.h"
#include "QMReportTexts.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMScene.h"
#include "QMScript.h"

QMScriptReport::QMScriptReport(const std::string& title, QMSPText& source, QMReportOutput& output,
                               QMScriptReportPrefs& prefs)
    : QMReportImp(title, source, output, prefs), fScriptPrefs(prefs) {}

std::string QMScriptReport::GetReportName() const { return QMReportText(142); }
std::string QMScriptReport::GetProgressText() const { return QMReportText(81); }
std::string QMScriptReport::GetTitleSuffix() const { return QMReportText(200); }

bool QMScriptReport::IsIncluded(int32_t offset) {
    const QMElement* element = fSource.GetElementAt(offset);
    // A paragraph without an element cannot be excluded by name and is kept.
    return !element || fScriptPrefs.ExcludedElements.FindByName(element->GetName()) == nullptr;
}

int32_t QMScriptReport::LinesOfSpaceBefore(int32_t offset) {
    auto* base = dynamic_cast<QMSPTxTextBase*>(&fSource.GetBase());
    return base ? base->GetTxText().GetLinesOfSpaceBefore(QMRangeSpec(offset, offset)) : 0;
}

std::string QMScriptReport::SceneNumberOf(int32_t offset, bool numbered) {
    if (!numbered) return {};
    const int32_t scene = Script().FindSceneOfParagraph(offset);
    // The offset may lie inside a scene, past its heading; only the paragraph at the heading's own
    // offset gets the number.
    if (scene < 0 || Script().GetScene(scene).GetHeadingOffset() != offset) return {};
    return fSource.GetSceneNumberMgr()->GetSceneNumberAt(offset);
}

bool QMScriptReport::DoStep(int32_t& position) {
    const bool asText = fScriptPrefs.ReportInTextDocument == 1;
    const QMReportElementWithIndent e7 = Element(7);
    if (position == 0) {
        if (asText) {
            WriteHeaderAndFooter();
            WriteTitle();
        } else {
            fOut.TakeElements(fSource.GetElementList());
            WriteTitle();
            WriteHeaderAndFooter();
        }
    }
    if (asText) Apply(e7);
    // Copied paragraphs keep scene numbers only where the script uses them.
    const bool numbered = !asText && fSource.GetSceneNumberMgr()->AnySceneHasText(QMParDataKind::kSceneNumber);
    for (int32_t count = 1; count <= 101 && position < TextLength(); ++count) {
        const Paragraph p = ParagraphAt(position);
        if (IsIncluded(p.start)) {
            // A range longer than the text shows that a return ended the paragraph. With 20
            // characters from 100 to 121 it is added back; from 100 to 120 it is not.
            const std::string withReturn = p.end > p.start + static_cast<int32_t>(p.text.size()) ? p.text + "\r" : p.text;
            if (asText) {
                for (int32_t n = LinesOfSpaceBefore(p.start); n > 0; --n) Insert("\r");
                Insert(withReturn);
            } else {
                fOut.CopyScriptParagraph(fSource, p.start, p.end, withReturn, SceneNumberOf(p.start, numbered));
            }
        }
        // Goes at least one character on, so a paragraph without length cannot stall the loop.
        position = std::max(p.end, position + 1);
    }
    // The test below is for equality, so a position past the end would keep the report running.
    position = std::min(position, TextLength());
    return position != TextLength();
}
