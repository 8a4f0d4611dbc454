#include "QMXMLCollectionReader.h"

#include "QMXMLCursor.h"

void QMXMLCollectionReader::ReadCollection(std::string_view name) {
    if (!fCursor.EnterChild(name)) return;
    do {
        ReadItem();
    } while (fCursor.GoToNextSiblingNamed(name));
    fCursor.GoToParent();
}

void QMXMLStringVectorCollectionReader::ReadItem() {
    std::string text = GetCursor().GetText();
    if (!text.empty()) fStrings.push_back(std::move(text));
}
