#pragma once

// The script text's edit gate during a session. Before the host sends the
// script nobody edits; afterwards only the holder of control edits, and
// each of its outermost edits travels to the others as a "command" packet
// (the selection before the edit, then the edit's token record), where it
// is replayed through the same entry point. Typefill offers completions
// only to the holder.

#include <string>

#include "QMCollabPacketHandler.h"
#include "QMSPTextCommandDelegate.h"

class QMCollabController;
class QMSPText;

class QMSPTextCollabCommandDelegate : public QMSPTextCommandDelegate, public QMCollabPacketHandler {
public:
    explicit QMSPTextCollabCommandDelegate(QMCollabController& controller) : fController(controller) {}
    ~QMSPTextCollabCommandDelegate() override;

    // Takes the delegate from the text attached before and remembers the
    // new one (null for none); the caller has installed it there.
    void SetText(QMSPText* text);
    QMSPText* GetText() const { return fText; }

    bool AllowEdit() override;
    // The text is going away: the session ends.
    void Detach() override;
    // Replays a "command" packet; ignores every other packet.
    bool HandlePacket(const QMCollabPacket& packet) override;

private:
    void Send();

    QMCollabController& fController;
    QMSPText* fText = nullptr;  // not owned
    bool fReplaying = false;
};
