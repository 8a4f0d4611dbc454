#pragma once

// Giving a script a new element list as one undo step: the list the
// script had and the element of every paragraph are kept, so Undo puts
// back both (the paragraphs of a deleted element become that element
// again, not Action) and answers the record that redoes the change.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QMElementList.h"
#include "QMUndoObject.h"

class QMSPDocument;

class QMElementListUndoObject : public QMUndoObject {
public:
    // Takes the document's present list and paragraph elements.
    explicit QMElementListUndoObject(QMSPDocument& document);

    std::unique_ptr<QMUndoObject> Undo() override;
    std::string GetName() const override { return "Elements"; }
    bool IsEmpty() const override { return false; }

private:
    QMSPDocument& fDocument;
    QMElementList fList;
    // The start of each paragraph and its element's name.
    std::vector<std::pair<int32_t, std::string>> fParagraphs;
};

// The undo action of a new element list.
inline constexpr int32_t kElementListUndoAction = 1040;
