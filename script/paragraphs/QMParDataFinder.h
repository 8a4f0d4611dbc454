#pragma once

// The list behind the Go To and bookmark dialogs: every paragraph of a
// script that carries a string of one kind (scene number, bookmark, label,
// summary), in text order. The dialogs go to an entry by name, step to the
// next or previous one from the selection, and the bookmark dialog writes
// an edited list back over every string of that kind.
//
// The records hold offsets: they are valid until the text is edited.

#include <cstdint>
#include <string>
#include <vector>

#include "QMFinder.h"
#include "QMParDataObject.h"

class QMSPText;
class QMTextDisplay;

class QMParDataFinder : public QMFinder {
public:
    // Lists the paragraphs of the display's script text that carry a
    // string of the kind. A display without a script text, or a script
    // without scene numbering, gives an empty list.
    void Build(int32_t kind, QMTextDisplay* display);
    // Goes to the first record of that name, letters compared regardless of
    // case; nothing happens when none matches.
    void Find(const std::string& name, QMTextDisplay* display) override;
    // Forward: the first record after the selection start, else the first.
    // Backward: the last record before the first one (from the second on)
    // at or after the selection start, else the last record.
    void FindNext(QMDirection direction, QMTextDisplay* display, const std::string& name) override;
    // Clears every string of the kind in the text, then sets the string of
    // each record's paragraph to the record's name.
    void ApplyTo(QMSPText& text);

    int32_t GetKind() const { return fKind; }
    const std::vector<QMParDataObject>& GetRecords() const { return fRecords; }
    // The dialog edits the list before writing it back.
    std::vector<QMParDataObject>& GetRecords() { return fRecords; }

private:
    std::vector<QMParDataObject> fRecords;
    int32_t fKind = QMParDataKind::kSceneNumber;
};

// Selects the record's paragraph, without its closing return, in the
// display's text and scrolls it into view.
void GoToParagraphData(const QMParDataObject& record, QMTextDisplay& display);
