/*
 * Keeps a header field's text in its embed record and draws it as a boxed label. An object made
 * from an embed or a record starts as an empty field and is then loaded over, and Read and Write
 * carry the text after the base fields. Measuring and drawing take the same font from FieldFont,
 * so both agree on the text's extent.
 */
#include "QMEmbeddedHeaderObject.h"

#include <vector>

#include "QMColor.h"
#include "QMDefaultFontSpecs.h"
#include "QMFontSpec.h"
#include "QMGraphics.h"
#include "QMIStream.h"
#include "QMOStream.h"

namespace {

// The frame's corners are cut by half the 8 by 6 corner size on each side,
// which is how a rounded rectangle of that corner size looks at a point's
// resolution.
std::vector<QMPoint> RoundedFrame(const QMRect& r) {
    constexpr int32_t dx = 4;
    constexpr int32_t dy = 3;
    const int32_t left = r.x;
    const int32_t top = r.y;
    // Right and bottom are the last points inside the rectangle: x 10 and width 100 give 109, so
    // the top edge runs from 14 to 105. The first point is repeated at the end to close the
    // outline.
    const int32_t right = r.x + r.width - 1;
    const int32_t bottom = r.y + r.height - 1;
    return {{left + dx, top},     {right - dx, top},    {right, top + dy},   {right, bottom - dy},
            {right - dx, bottom}, {left + dx, bottom},  {left, bottom - dy}, {left, top + dy},
            {left + dx, top}};
}

}  // namespace

QMEmbeddedHeaderObject::QMEmbeddedHeaderObject(const std::string& fieldText, uint32_t fieldType)
    : QMEmbeddedRef(QMEmbeddedRefKind::kHeaderField, fieldType, 0), fFieldText(fieldText) {}

// The delegated values stand when the embed has no valid data: an empty text and field type 0.
QMEmbeddedHeaderObject::QMEmbeddedHeaderObject(TxBlockRef embed) : QMEmbeddedHeaderObject("", 0) {
    LoadFrom(embed);
}

QMEmbeddedHeaderObject::QMEmbeddedHeaderObject(const TxEmbedRef& record) : QMEmbeddedHeaderObject("", 0) {
    LoadFrom(record);
}

void QMEmbeddedHeaderObject::Read(QMIStream& in) {
    // The order must match Write, or records already stored would be misread.
    QMEmbeddedRef::Read(in);
    in.ReadString(fFieldText);
}

void QMEmbeddedHeaderObject::Write(QMOStream& out) const {
    QMEmbeddedRef::Write(out);
    out.WriteString(fFieldText);
    WriteReserved(out);
}

QMFontSpec QMEmbeddedHeaderObject::FieldFont() {
    QMFontSpec font = DefaultScriptFontSpec();
    font.SetSize(12);
    font.SetStyle(0);
    return font;
}

QMPoint QMEmbeddedHeaderObject::GetSize(QMGraphics& graphics) const {
    return graphics.MeasureText(fFieldText, FieldFont());
}

void QMEmbeddedHeaderObject::Draw(QMGraphics& graphics, const QMRect& rect) const {
    graphics.FillRect(rect, QMColor::WindowColor());
    // One point comes off each side, so a 60 by 14 box gets a 58 by 12 frame.
    const QMRect inner{rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2};
    graphics.DrawLines(RoundedFrame(inner), QMColor::WindowTextColor());
    QMFontSpec font = FieldFont();
    font.SetTextColor(QMColor::WindowTextColor());
    font.SetBackgroundColor(QMColor(65535, 65535, 65535));
    graphics.DrawRotatedText(fFieldText, font, inner, 0);
}
