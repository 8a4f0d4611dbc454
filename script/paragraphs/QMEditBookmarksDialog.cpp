/*
 * Holds a private list of bookmarks that renames and deletions change without touching the script.
 * The constructor fills the list through a finder and numbers the items from 0 in fOrigin. GoTo
 * and Apply each build a second finder from the display and pass it to CurrentOffset, which turns
 * an item's number into a present offset. Apply then stores those offsets in the list before
 * handing it to the script.
 */
#include "QMEditBookmarksDialog.h"

#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMParDataObject.h"
#include "QMSPText.h"
#include "QMSPTxTextBase.h"
#include "QMTextDisplay.h"
#include "QMTextInterface.h"

QMEditBookmarksDialog::QMEditBookmarksDialog(QMTextDisplay& display) : fDisplay(display) {
    fFinder.Build(QMParDataKind::kBookmark, &display);
    for (int32_t i = 0; i < GetCount(); ++i) fOrigin.push_back(i);
}

int32_t QMEditBookmarksDialog::CurrentOffset(const QMParDataFinder& now, int32_t index) const {
    // After the second of three bookmarks is deleted, fOrigin holds {0, 2}, so index 1 looks up
    // record 2 of the fresh finder.
    const int32_t origin = fOrigin[static_cast<size_t>(index)];
    const auto& records = now.GetRecords();
    return origin < static_cast<int32_t>(records.size()) ? records[static_cast<size_t>(origin)].GetOffset() : -1;
}

int32_t QMEditBookmarksDialog::GetCount() const { return static_cast<int32_t>(fFinder.GetRecords().size()); }

std::string QMEditBookmarksDialog::GetName(int32_t index) const {
    return InRange(index) ? fFinder.GetRecords()[static_cast<size_t>(index)].GetName() : std::string();
}

void QMEditBookmarksDialog::Rename(const std::string& name, int32_t index) {
    if (InRange(index)) fFinder.GetRecords()[static_cast<size_t>(index)].SetName(name);
}

void QMEditBookmarksDialog::Delete(int32_t index) {
    if (!InRange(index)) return;
    // Both vectors drop the same index, which keeps each remaining name paired with its origin.
    fFinder.GetRecords().erase(fFinder.GetRecords().begin() + index);
    fOrigin.erase(fOrigin.begin() + index);
}

void QMEditBookmarksDialog::GoTo(int32_t index) {
    if (!InRange(index)) return;
    QMParDataFinder now;
    now.Build(QMParDataKind::kBookmark, &fDisplay);
    const int32_t offset = CurrentOffset(now, index);
    if (offset >= 0) GoToParagraphData(QMParDataObject(GetName(index), offset), fDisplay);
}

void QMEditBookmarksDialog::Apply() {
    QMSPText* script = ScriptTextOf(fDisplay.GetTextInterface());
    if (!script) return;
    QMParDataFinder now;
    now.Build(QMParDataKind::kBookmark, &fDisplay);
    std::vector<QMParDataObject>& records = fFinder.GetRecords();
    // Runs from the end because erasing a record shifts only later ones: indexes still to visit
    // keep matching fOrigin.
    for (int32_t i = GetCount() - 1; i >= 0; --i) {
        const int32_t offset = CurrentOffset(now, i);
        // A bookmark gone meanwhile is not written anywhere else.
        if (offset < 0) {
            records.erase(records.begin() + i);
            continue;
        }
        records[static_cast<size_t>(i)].SetOffset(offset);
    }
    fFinder.ApplyTo(*script);
    // The document hears it from its text and takes itself as modified.
    if (auto* center = QMNotificationCenter::Instance())
        center->PostNamedMessage(QMNotificationNames::kScriptChanged, fDisplay.GetTextInterface()->AsSender());
}
