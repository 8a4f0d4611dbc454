#pragma once

// Replays an edit that another copy of the program sent: the sender's
// selection (an int pair), then its delegate token as a record (the
// operation's name and arguments). The selection and every range are
// clamped to this text; a name this text does not replay is refused and
// changes nothing. All arguments are read before anything is applied, so
// damaged data ("Corrupted file") changes nothing either.

class QMIStream;
class QMSPText;

enum class QMReplayResult {
    kApplied,
    kIgnored,  // a name that peers send but do not replay
    kRefused,  // unknown, or not replayed by this text
};

QMReplayResult ReplayEditCommand(QMSPText& text, QMIStream& in);
