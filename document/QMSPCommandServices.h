#pragma once

// What the script commands ask of subsystems that sit above the document
// or are not built yet: whether a live collaboration session shares a
// document, and whether speech is available. Without a registered
// instance there is no session and no speech.

#include "QMAbstractSingleton.h"

class QMDocument;

class QMLiveSessionQuery : public QMAbstractSingleton<QMLiveSessionQuery> {
public:
    virtual bool IsSessionRunning() const = 0;
    virtual bool IsSessionDocument(const QMDocument& document) const = 0;

    // Whether a running session shares the document.
    static bool Shares(const QMDocument& document) {
        const QMLiveSessionQuery* query = Instance();
        return query != nullptr && query->IsSessionRunning() && query->IsSessionDocument(document);
    }
};

class QMSpeechAvailability : public QMAbstractSingleton<QMSpeechAvailability> {
public:
    virtual bool IsAvailable() const = 0;

    static bool Available() { return Instance() != nullptr && Instance()->IsAvailable(); }
};
