#include "QMScriptReportOutput.h"

#include "QMElement.h"
#include "QMElementList.h"
#include "QMElementListReplace.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMSceneNumberMgr.h"
#include "QMSceneSummaries.h"
#include "QMScript.h"
#include "QMTxText.h"

QMScriptReportOutput::QMScriptReportOutput(QMSPText& script) : QMTxReportOutput(QMTxTextOf(script)), fScript(script) {}

void QMScriptReportOutput::Insert(const std::string& text) {
    if (text.empty()) return;
    const int32_t start = InsertRaw(text);
    const int32_t end = GetText().GetTextLength();
    // Every paragraph the stretch makes, empty ones too, is a script
    // paragraph with an element; the next copied paragraph takes its own.
    // The element goes first (it brings its own format), then the report's
    // format over it, once.
    SetElement("General", start, end);
    FormatInserted(start, end, text.back() == '\r');
}

void QMScriptReportOutput::TakeElements(const QMElementList& elements) {
    SetElementList(fScript.GetScript(), elements.GetElements(), true);
}

void QMScriptReportOutput::CopyScriptParagraph(QMSPText& source, int32_t start, int32_t end, const std::string&,
                                               const std::string& sceneNumber) {
    QMTxText& text = GetText();
    const int32_t at = text.GetTextLength();
    std::unique_ptr<QMTxText> copy = QMTxTextOf(source).CopyRangeToNewText(QMRangeSpec(start, end));
    text.PasteText(*copy, QMRangeSpec(at, at));
    if (const QMElement* element = source.GetElementAt(start)) SetElement(element->GetName(), at, at);
    if (!sceneNumber.empty()) fScript.GetSceneNumberMgr()->SetSceneNumberAt(sceneNumber, at);
}

void QMScriptReportOutput::SetElement(const std::string& name, int32_t start, int32_t end) {
    if (const QMElement* element = fScript.GetElementList().FindByName(name))
        fScript.SetElementOnRange(*element, QMRangeSpec(start, end), QMKeepParentheses::kNo);
}
