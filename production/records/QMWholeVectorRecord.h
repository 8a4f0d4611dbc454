#pragma once

// A counted vector record (QMStreamObjectVector) read into a scratch
// vector and handed to its owner only once it was read whole: damaged data
// that throws part way leaves the owner's vector as it was, and a record
// the stream marks as absent never reaches Read, so it changes nothing.

#include <utility>
#include <vector>

#include "QMStreamObjectVector.h"

template <class T>
class QMWholeVectorRecord : public QMStreamObject {
public:
    explicit QMWholeVectorRecord(std::vector<T>& elements) : fElements(elements) {}

    void Read(QMIStream& in) override {
        std::vector<T> scratch;
        QMStreamObjectVector<T>(scratch).Read(in);
        fElements = std::move(scratch);
    }
    void Write(QMOStream& out) const override { QMStreamObjectVector<T>(std::as_const(fElements)).Write(out); }

private:
    std::vector<T>& fElements;
};
