#pragma once

// A colour with a name, for scenes and notes: its record is the name
// followed by the colour ("Red", "Green", "Blue"). A named colour made
// without a colour has all three components -1: no colour chosen, which
// differs from every real colour (black included). Its number is the
// place a list gives it; it is not stored (-1 until a list numbers it).

#include <cstdint>

#include "QMColor.h"
#include "QMIStream.h"
#include "QMNameObject.h"
#include "QMOStream.h"

class QMNamedColor : public QMNameObject {
public:
    static constexpr QMColor kNoColor = QMColor(-1, -1, -1);

    QMNamedColor() = default;
    QMNamedColor(std::string name, const QMColor& color) : QMNameObject(std::move(name)), fColor(color) {}
    QMNamedColor(const QMColor& color, std::string name) : QMNamedColor(std::move(name), color) {}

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
    // True for a named colour that stands for no colour at all.
    bool IsNoColor() const { return fColor == kNoColor; }
    int32_t GetNumber() const { return fNumber; }
    void SetNumber(int32_t number) { fNumber = number; }

    // The same name ignoring the case of its letters (and of the same
    // length) and the same colour; the number does not count.
    friend bool operator==(const QMNamedColor& a, const QMNamedColor& b) {
        return a.HasSameNameIgnoringCase(b) && a.fColor == b.fColor;
    }

private:
    QMColor fColor = kNoColor;
    int32_t fNumber = -1;
};
