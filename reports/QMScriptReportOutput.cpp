#include "QMScriptReportOutput.h"

#include "QMElement.h"
#include "QMElementList.h"
#include "QMElementListReplace.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMSceneNumberMgr.h"
#include "QMScript.h"

namespace {

QMTxText& TxTextOf(QMSPText& script) { return dynamic_cast<QMSPTxTextBase&>(script.GetBase()).GetTxText(); }

}  // namespace

QMScriptReportOutput::QMScriptReportOutput(QMSPText& script) : QMTxReportOutput(TxTextOf(script)), fScript(script) {}

void QMScriptReportOutput::Insert(const std::string& text) {
    if (text.empty()) return;
    const int32_t start = GetText().GetTextLength();
    QMTxReportOutput::Insert(text);
    // The element first (it brings its own format), then the report's
    // format over it again.
    const int32_t end = GetText().GetTextLength();
    const bool endsWithReturn = text.back() == '\r';
    // Every paragraph the stretch makes, empty ones too, is a script
    // paragraph with an element; the next copied paragraph takes its own.
    SetElement("General", start, end);
    FormatInserted(start, end, endsWithReturn);
}

void QMScriptReportOutput::TakeElements(const QMElementList& elements) {
    SetElementList(fScript.GetScript(), elements.GetElements(), true);
}

void QMScriptReportOutput::CopyScriptParagraph(QMSPText& source, int32_t start, int32_t end, const std::string&,
                                               const std::string& sceneNumber) {
    QMTxText& text = GetText();
    const int32_t at = text.GetTextLength();
    std::unique_ptr<QMTxText> copy = TxTextOf(source).CopyRangeToNewText(QMRangeSpec(start, end));
    text.PasteText(*copy, QMRangeSpec(at, at));
    if (const QMElement* element = source.GetElementAt(start)) SetElement(element->GetName(), at, at);
    if (!sceneNumber.empty()) fScript.GetSceneNumberMgr()->SetSceneNumberAt(sceneNumber, at);
}

void QMScriptReportOutput::SetElement(const std::string& name, int32_t start, int32_t end) {
    if (const QMElement* element = fScript.GetElementList().FindByName(name))
        fScript.SetElementOnRange(*element, QMRangeSpec(start, end), QMKeepParentheses::kNo);
}
