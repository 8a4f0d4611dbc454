#pragma once

// What the document format asks of the program's speech engine: the engine
// lists its voices under names of its own, and a document keeps each
// actor's voice under the name the engine lists, so that a file carries
// names a writer recognises. Without a registered engine every name passes
// unchanged.
// FIXME: the engine itself (speaking, its voice lists) registers here once
// it is built.

#include <string>

#include "QMAbstractSingleton.h"

class QMTextToSpeechEngine : public QMAbstractSingleton<QMTextToSpeechEngine> {
public:
    static QMTextToSpeechEngine* Get() { return Instance(); }

    // The listed name of a stored voice id; a name the engine does not
    // know comes back unchanged.
    virtual std::string ToListedVoiceName(const std::string& stored) const = 0;
    // The stored voice id of a listed name; unchanged when not listed.
    virtual std::string FromListedVoiceName(const std::string& listed) const = 0;

    static std::string ListedName(const std::string& stored) {
        return Get() ? Get()->ToListedVoiceName(stored) : stored;
    }
    static std::string StoredName(const std::string& listed) {
        return Get() ? Get()->FromListedVoiceName(listed) : listed;
    }
};
