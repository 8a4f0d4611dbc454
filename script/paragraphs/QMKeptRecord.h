#pragma once

// A record whose owner is not built yet: it keeps the bytes of the body it
// read and writes them back unchanged, so a script read and saved again
// loses nothing; a new one writes the body it was given (an empty list's
// count, or nothing).
// FIXME: each use gives way to its owner's own class (index-card
// settings, note markers).

#include <string>

#include "QMIStream.h"
#include "QMOStream.h"
#include "QMStreamObject.h"

class QMKeptRecord : public QMStreamObject {
public:
    explicit QMKeptRecord(std::string body = {}) : fBody(std::move(body)) {}

    // The rest of the record being read.
    void Read(QMIStream& in) override {
        std::string body(static_cast<size_t>(in.Remaining()), '\0');
        if (!body.empty()) in.ReadBytes(body.data(), static_cast<int32_t>(body.size()));
        fBody = std::move(body);
    }
    void Write(QMOStream& out) const override { out.WriteBytes(fBody.data(), static_cast<int32_t>(fBody.size())); }

    const std::string& GetBody() const { return fBody; }

    // An empty counted vector: its count, 0.
    static QMKeptRecord EmptyVector() { return QMKeptRecord(std::string(4, '\0')); }

private:
    std::string fBody;
};
