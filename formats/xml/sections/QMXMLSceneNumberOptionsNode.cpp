/*
 * Saves where and in which font scene numbers are shown, and loads it back into the scene number
 * manager. Reading changes the manager in place and hands its current values to the parsers as
 * fallbacks, so a partial element alters only what it states.
 */
#include "QMXMLSceneNumberOptionsNode.h"

#include "QMFontDesc.h"
#include "QMSceneNumberMgr.h"
#include "QMXMLCursor.h"
#include "QMXMLFontSpecAttributes.h"
#include "QMXMLNodeAccess.h"
#include "QMXMLParagraphAttributes.h"
#include "QMXMLValues.h"

namespace {

// A length of 0 points or more replaces the location; anything else keeps it.
int32_t ReadLocation(const QMXMLCursor& cursor, std::string_view name, int32_t current) {
    int32_t points = 0;
    const std::string text = cursor.GetAttribute(name);
    // Zero is a real location and replaces the current one, while -1 is refused. The points are
    // not looked at when parsing fails.
    if (text.empty() || !ParseLengthAsPoints(text, points) || points < 0) return current;
    return points;
}

}  // namespace

void QMXMLSceneNumberOptionsNode::Write(QMXMLCursor& cursor) {
    const QMXMLNewNode node(cursor, "SceneNumberOptions");
    cursor.SetAttribute("ShowNumbersOnLeft", FormatYesNo(fNumbers.GetShowNumbersOnLeft()));
    cursor.SetAttribute("ShowNumbersOnRight", FormatYesNo(fNumbers.GetShowNumbersOnRight()));
    cursor.SetAttribute("LeftLocation", FormatPointsAsInches(fNumbers.GetLeftLocation()));
    cursor.SetAttribute("RightLocation", FormatPointsAsInches(fNumbers.GetRightLocation()));
    WriteFontSpecElement(cursor, QMFontDesc::QMFontDescFromSpec(fNumbers.GetFontSpec()));
}

void QMXMLSceneNumberOptionsNode::Read(QMXMLCursor& cursor) {
    const QMXMLReadNode node(cursor, "SceneNumberOptions");
    if (!node.Exists()) return;
    fNumbers.SetShowNumbersOnLeft(ParseYesNo(cursor.GetAttribute("ShowNumbersOnLeft"), fNumbers.GetShowNumbersOnLeft()));
    fNumbers.SetShowNumbersOnRight(
        ParseYesNo(cursor.GetAttribute("ShowNumbersOnRight"), fNumbers.GetShowNumbersOnRight()));
    fNumbers.SetLeftLocation(ReadLocation(cursor, "LeftLocation", fNumbers.GetLeftLocation()));
    fNumbers.SetRightLocation(ReadLocation(cursor, "RightLocation", fNumbers.GetRightLocation()));
    QMFontDesc desc;
    ReadFontSpecElement(cursor, desc);
    // The descriptor is applied to a copy of the current font, not to a blank one, and the manager
    // sees the result only through SetFontSpec.
    QMFontSpec font = fNumbers.GetFontSpec();
    ApplyFontDesc(font, desc);
    fNumbers.SetFontSpec(font);
}
