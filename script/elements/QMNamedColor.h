#pragma once

// A colour with a name, for scenes and notes: its record is the name
// followed by the colour ("Red", "Green", "Blue").

#include "QMColor.h"
#include "QMIStream.h"
#include "QMNameObject.h"
#include "QMOStream.h"

class QMNamedColor : public QMNameObject {
public:
    QMNamedColor() = default;
    QMNamedColor(std::string name, const QMColor& color) : QMNameObject(std::move(name)), fColor(color) {}

    void Read(QMIStream& in) override {
        QMNameObject::Read(in);
        ReadColor(in, fColor);
    }
    void Write(QMOStream& out) const override {
        QMNameObject::Write(out);
        WriteColor(out, fColor);
    }

    QMColor GetColor() const { return fColor; }
    void SetColor(const QMColor& color) { fColor = color; }

private:
    QMColor fColor;
};
