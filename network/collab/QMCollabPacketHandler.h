#pragma once

// Anything that takes collaboration packets: the session controller
// (which sends them), the chat and the edit replay (which act on those
// they know and ignore the rest).

class QMCollabPacket;

class QMCollabPacketHandler {
public:
    virtual ~QMCollabPacketHandler() = default;
    virtual bool HandlePacket(const QMCollabPacket& packet) = 0;
};
