#include "QMEditBookmarksDialog.h"

#include "QMNotificationCenter.h"
#include "QMParDataObject.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMTextDisplay.h"
#include "QMTextInterface.h"

QMEditBookmarksDialog::QMEditBookmarksDialog(QMTextDisplay& display) : fDisplay(display) {
    fFinder.Build(QMParDataKind::kBookmark, &display);
}

int32_t QMEditBookmarksDialog::GetCount() const { return static_cast<int32_t>(fFinder.GetRecords().size()); }

std::string QMEditBookmarksDialog::GetName(int32_t index) const {
    return InRange(index) ? fFinder.GetRecords()[static_cast<size_t>(index)].GetName() : std::string();
}

void QMEditBookmarksDialog::Rename(const std::string& name, int32_t index) {
    if (InRange(index)) fFinder.GetRecords()[static_cast<size_t>(index)].SetName(name);
}

void QMEditBookmarksDialog::Delete(int32_t index) {
    if (InRange(index)) fFinder.GetRecords().erase(fFinder.GetRecords().begin() + index);
}

void QMEditBookmarksDialog::GoTo(int32_t index) {
    if (InRange(index)) GoToParagraphData(fFinder.GetRecords()[static_cast<size_t>(index)], fDisplay);
}

void QMEditBookmarksDialog::Apply() {
    QMSPText* script = ScriptTextOf(fDisplay.GetTextInterface());
    if (!script) return;
    fFinder.ApplyTo(*script);
    // The document hears it from its text and takes itself as modified.
    if (auto* center = QMNotificationCenter::Instance())
        center->PostNamedMessage("Script Changed", fDisplay.GetTextInterface()->AsSender());
}
