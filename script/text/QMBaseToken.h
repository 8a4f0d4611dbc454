#pragma once

// A delegate token: one call of a script-text edit entry point, described
// by the operation's name and its arguments resolved to text offsets, so a
// command delegate can refuse it, send it to the other copies of a live
// session or watch it end.

#include <string>

#include "QMStreamObject.h"

// Whether the token is a whole user-level edit that a peer replays as one
// call; the edits nested inside it are not sent on their own.
enum class QMTokenForward { kNo, kYes };

class QMBaseToken : public QMStreamObject {
public:
    QMBaseToken(std::string name, QMTokenForward forward) : fName(std::move(name)), fForward(forward) {}

    const std::string& GetName() const { return fName; }
    bool IsForward() const { return fForward == QMTokenForward::kYes; }

    // Tokens are only written.
    void Read(QMIStream&) override {}
    // The name.
    void Write(QMOStream& out) const override;

private:
    std::string fName;
    QMTokenForward fForward;
};

// Fills the argument places a token does not need: reads and writes
// nothing.
class QMNullStreamObject : public QMStreamObject {
public:
    void Read(QMIStream&) override {}
    void Write(QMOStream&) const override {}
};
