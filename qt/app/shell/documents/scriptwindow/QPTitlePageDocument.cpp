/*
 * Presents the title-page text that a script holds as an editable rich text document. The
 * constructor hands the script's own text object to the base class, so both work on one shared
 * text, while questions about file, path and modified state are forwarded to the script.
 */
#include "QPTitlePageDocument.h"

#include <QWidget>

#include <memory>
#include <stdexcept>

#include "QMRTDocument.h"
#include "QMRTText.h"
#include "QMSPDocument.h"
#include "QPSPDocument.h"

namespace {

// A null title page and one of another type both come out of the cast as null and throw, before
// the base class is built.
std::shared_ptr<QMRTText> TitlePageOf(QPSPDocument& script) {
    auto text = std::dynamic_pointer_cast<QMRTText>(script.GetScriptDocument().GetTitlePage());
    if (!text) throw std::invalid_argument("the script has no title page");
    return text;
}

}  // namespace

QPTitlePageDocument::QPTitlePageDocument(QPSPDocument& script) : QPRTDocument(TitlePageOf(script)), fScript(script) {
    GetRTDocument().LeaveOpenDocuments();
    GetRTDocument().SetReadOnly(script.GetScriptDocument().IsReadOnly());
    // Within the constructor this call binds to this class's override: a script titled Dawn gives
    // "Title Page - Dawn".
    SetTitle(script.GetTitle());
}

QPTitlePageDocument::~QPTitlePageDocument() = default;

bool QPTitlePageDocument::SetModified(bool modified) {
    // The script is told first, because IsModified reads the script's flag and ModifiedChanged
    // runs next.
    const bool answer = fScript.SetModified(modified);
    ModifiedChanged();
    return answer;
}

bool QPTitlePageDocument::IsModified() const { return fScript.IsModified(); }

bool QPTitlePageDocument::HasFile() const { return fScript.HasFile(); }

QMFileSpec QPTitlePageDocument::GetFileSpec() const { return fScript.GetFileSpec(); }

std::string QPTitlePageDocument::GetPathName() const { return fScript.GetPathName(); }

void QPTitlePageDocument::SetTitle(const std::string& scriptTitle) {
    QPRTDocument::SetTitle(std::string(QPTitlePageTexts::kCaption) + " - " + scriptTitle);
}
