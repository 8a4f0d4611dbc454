#pragma once

// Replays an edit that another copy of the program sent: the sender's
// selection (an int pair), then its delegate token as a record (the
// operation's name and arguments). The selection and every range and
// position must lie inside this text (the copies hold the same text, so
// the sender's do); an edit with one outside is refused, as is a name this
// text does not replay, and changes nothing. All arguments are read before
// anything is applied, so damaged data ("Corrupted file") changes nothing
// either.

#include <string>

class QMIStream;
class QMSPText;

enum class QMReplayResult {
    kApplied,
    kIgnored,  // a name that peers send but do not replay
    kRefused,  // unknown, or not replayed by this text
    kOutside,  // a range or position outside this text
};

// `why`, when given, says what lay outside for a kOutside result.
QMReplayResult ReplayEditCommand(QMSPText& text, QMIStream& in, std::string* why = nullptr);
