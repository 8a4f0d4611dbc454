#pragma once

// A kind of script note: its name, a one-character marker shown in lists,
// an ID that legacy note anchors store, and a colour.
//
// Record (after the name-object fields): marker (int32 holding the
// character), ID (int32), colour. A vector of markers streams in the
// counted vector form.

#include <cstdint>
#include <string>
#include <vector>

#include "QMColor.h"
#include "QMNameObject.h"
#include "QMStreamObjectVisitor.h"

class QMNoteMarker : public QMNameObject {
public:
    // No marker, ID 1, black, an empty name; the flag set.
    QMNoteMarker() = default;
    QMNoteMarker(const std::string& name, char marker, int32_t id);

    // The flag is memory-only: reading leaves it as it is.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    void SetMarker(char marker) { this->marker = marker; }
    int32_t GetID() const { return fID; }
    void SetID(int32_t id) { fID = id; }
    const QMColor& GetColor() const { return fColor; }
    void SetColor(const QMColor& color) { fColor = color; }
    bool GetFlag() const { return fFlag; }
    void SetFlag(bool flag) { fFlag = flag; }

    // "[" marker "] - " name; "[] - " name without a marker.
    std::string GetDisplayName() const;

    // Read directly; 0 means none.
    char marker = 0;

private:
    bool fFlag = true;
    int32_t fID = 1;
    QMColor fColor;
};

// The three definitions a new script document starts with, the first of
// them current: "Note" (!), "Question" (?) and "Important" (*), named from
// the program's string list, with IDs 1 to 3.
std::vector<QMNoteMarker> QMDefaultNoteMarkers();

// Visits a marker as a named object (its name mapped by the given name
// visitor); the marker character stays as it is.
class QMNoteMarkerVisitor : public QMStreamObjectVisitor {
public:
    // The name visitor stays the caller's; null leaves names alone.
    explicit QMNoteMarkerVisitor(QMStreamObjectVisitor* nameVisitor) : fNameVisitor(nameVisitor) {}
    void Visit(QMStreamObject* object) override;

private:
    QMStreamObjectVisitor* fNameVisitor;
};
