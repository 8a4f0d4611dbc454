#pragma once

// Keeps the XML library initialised while an instance lives: the library
// counts initialisations, so each holder initialises it once (with the
// locale "en_US") and terminates it once at its end. The XML factory holds
// one for the program's run; each cursor holds one too, so none outlives
// the library it uses. Holders may be made and ended on any thread: one
// at a time initialises or terminates.

class QMXercesLibrary {
public:
    QMXercesLibrary();
    ~QMXercesLibrary();
    QMXercesLibrary(const QMXercesLibrary&) = delete;
    QMXercesLibrary& operator=(const QMXercesLibrary&) = delete;
};
