#pragma once

// A field of a header or footer text (page number, date, scene number,
// label, revisions): a rounded box around the field's text, which the
// header display fills in per page. Kind 2; its value is the field type.
//
// Record: kind, value, the field text (string), 44 zero bytes.

#include <string>

#include "QMEmbeddedRef.h"

class QMFontSpec;

class QMEmbeddedHeaderObject : public QMEmbeddedRef {
public:
    QMEmbeddedHeaderObject(const std::string& fieldText, uint32_t fieldType);
    explicit QMEmbeddedHeaderObject(TxBlockRef embed);
    explicit QMEmbeddedHeaderObject(const TxEmbedRef& record);

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    // The field text measured with the header field font.
    QMPoint GetSize(QMGraphics& graphics) const override;
    // The box filled with the window colour, a rounded frame one point
    // inside it and the text centred in the frame.
    void Draw(QMGraphics& graphics, const QMRect& rect) const override;

    const std::string& GetFieldText() const { return fFieldText; }
    void SetFieldText(const std::string& text) { fFieldText = text; }

    // The one font header fields are measured and drawn in: the program's
    // script font at 12 points, plain.
    static QMFontSpec FieldFont();

private:
    std::string fFieldText;
};
