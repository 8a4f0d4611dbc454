/*
 * ReadCollection walks the same-named children and hands each to the virtual ReadItem, while the
 * subclasses keep what they gather and the base counts what was left out.
 */
#include "QMXMLCollectionReader.h"

#include <utility>

#include "QMLog.h"
#include "QMXMLCursor.h"

void QMXMLCollectionReader::ReadCollection(std::string_view name) {
    if (!fCursor.EnterChild(name)) return;
    do {
        ReadItem();
    } while (fCursor.GoToNextSiblingNamed(name));
    fCursor.GoToParent();
}

void QMXMLCollectionReader::LogPassedOver(const std::string& what) const {
    if (fPassedOver > 0) QMLog::Warning(std::to_string(fPassedOver) + " " + what + " passed over");
}

void QMXMLStringVectorCollectionReader::ReadItem() {
    std::string text = GetCursor().GetText();
    if (!text.empty()) fStrings.push_back(std::move(text));
}

void QMXMLNamedCollectionReader::ReadItem() {
    std::string name = GetCursor().GetAttribute("Name");
    // The insert also records the name, so of two equal names the first is read.
    if (name.empty() || !fNames.insert(name).second) {
        PassOver();
        return;
    }
    ReadNamedItem(GetCursor(), std::move(name));
}
