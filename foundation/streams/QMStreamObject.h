#pragma once

// Base of every object that saves itself: it reads itself from a QMIStream
// and writes itself to a QMOStream. Readers preset every field to its
// default and read over it, so data that ends early leaves the defaults.

#include <cstdint>

class QMIStream;
class QMOStream;

class QMStreamObject {
public:
    QMStreamObject() = default;
    QMStreamObject(const QMStreamObject&) = default;
    QMStreamObject& operator=(const QMStreamObject&) = default;
    virtual ~QMStreamObject();

    virtual void Read(QMIStream& in) = 0;
    virtual void Write(QMOStream& out) const = 0;

    // The id that chains the object's record in data-file streams; -1 when
    // unset. Other streams ignore it.
    int32_t GetStreamID() const { return fStreamID; }
    void SetStreamID(int32_t id) { fStreamID = id; }

private:
    int32_t fStreamID = -1;
};
