#pragma once

// The run of "ElementSettings" elements of a script, one per element of its
// list, in list order:
//
//   <ElementSettings Type="Action">
//     <FontSpec Font="Courier Quillmate" Size="12" ... />
//     <ParagraphSpec Alignment="Left" SpaceBefore="12" LeftIndent="1.50" ... />
//     <Behavior PaginateAs="Action" Shortcut="4" ReturnKey="Action"/>
//   </ElementSettings>
//
// An element keeps its space before in lines of its font; the file holds
// points (lines x the font's grid line, 12 points for 12-point Courier,
// halves rounded up when read back; a run that earlier versions wrote in
// the face's own height, 16 points a line, is read in that unit). Reading
// merges into the script's list: an
// element of the same type and display name takes the file's settings, a
// name the list lacks becomes a new element built from Action; a shortcut
// that another element already has is refused; what the file does not say
// keeps its value. The merged list is then installed into the script.

#include <cstdint>
#include <optional>
#include <string>

#include "QMElementList.h"
#include "QMXMLSection.h"

class QMElement;
class QMFontSpec;
class QMParagraphDesc;
class QMParagraphSpec;
class QMSPDocument;

class QMXMLElementSettingsSection : public QMXMLSection {
public:
    explicit QMXMLElementSettingsSection(QMSPDocument& document) : fDocument(document) {}

    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMSPDocument& fDocument;
};

// Reads every "ElementSettings" child of the cursor's element into the
// list; false when there is none.
bool ReadElementSettings(QMXMLCursor& cursor, QMElementList& list);

// A template's elements: the standard elements with the file's element
// settings read over them. Nothing (and the reason in `why`) when the file
// is no document of the program.
std::optional<QMElementList> QMReadTemplateElements(const std::string& path, std::string* why);

// Writes a list of elements: one "ElementSettings" per element, in list
// order, under the cursor's current element; the cursor ends there.
class QMXMLElementSettingsWriter {
public:
    QMXMLElementSettingsWriter(QMXMLCursor& cursor, const QMElementList& list) : fCursor(cursor), fList(list) {}
    void Write();

private:
    // "ParagraphSpec": the element's paragraph settings, its space before
    // in points (grid lines of its font).
    void WriteParagraphSpec(const QMElement& element);

    QMXMLCursor& fCursor;
    const QMElementList& fList;
};

// The descriptor's valid fields into the element's paragraph settings,
// its space before (points) turned into grid lines of the font;
// a font without a size leaves the space before as it was.
void ApplyElementParagraphDesc(QMParagraphSpec& spec, const QMParagraphDesc& desc, const QMFontSpec& font);
