/*
 * Brackets a paragraph's children between Finish, which marks where it starts and makes its format
 * current, and AddParagraph, which hands the filled format over.
 */
#include "QMXMLParagraphNodeReader.h"

#include "QMElementList.h"
#include "QMSPText.h"
#include "QMXMLCursor.h"
#include "QMXMLParagraphAttributes.h"
#include "QMXMLText.h"

namespace {

constexpr char kParagraph[] = "Paragraph";
constexpr char kParagraphMark[] = "\r";

}  // namespace

void QMXMLParagraphNodeReader::Read() {
    // The factory's current paragraph is this one's while its children
    // are read, also when one of them fails.
    struct Restore {
        QMXMLText& factory;
        // A reference, because Finish sets fOuter during the walk, after this guard is made; a
        // copy would restore null.
        QMXMLParagraphFormat*& outer;
        ~Restore() { factory.SetCurrentParagraph(outer); }
    } restore{GetFactory(), fOuter};
    ReadChildren();
    GetFactory().AddParagraph(fStart, std::move(fFormat));
}

void QMXMLParagraphNodeReader::ReadAttributes() { QMXMLParagraphAttributes(GetCursor()).Read(fFormat.desc); }

void QMXMLParagraphNodeReader::Finish() {
    QMXMLText& factory = GetFactory();
    // An empty first paragraph leaves the read length at 0, so the sibling test is what gives the
    // second one its mark.
    const bool first = factory.GetReadLength() == 0 && !GetCursor().HasPrecedingSibling(kParagraph);
    if (!first) factory.AppendChars(kParagraphMark);
    // Taken after the mark: with 5 characters read, the mark is at 5 and the paragraph starts at
    // 6.
    fStart = factory.GetReadLength();
    fOuter = factory.GetCurrentParagraph();
    factory.SetCurrentParagraph(&fFormat);
}

void QMXMLSPParagraphNodeReader::ReadAttributes() {
    QMXMLParagraphFormat& format = GetFormat();
    const QMElementList& elements = fScript.GetElementList();
    format.element = elements.FindByName(GetCursor().GetAttribute("Type"));
    if (!format.element) format.element = elements.GetActionElement();
    format.number = GetCursor().GetAttribute("Number");
    format.bookmark = GetCursor().GetAttribute("Bookmark");
    format.label = GetCursor().GetAttribute("Label");
    QMXMLParagraphNodeReader::ReadAttributes();
}
