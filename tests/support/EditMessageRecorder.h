#pragma once

// The owner of a text field, as tests stand it in: it notes the name of
// every message the field sends it (modified, focus lost, Escape, Tab) and
// whether Shift was down with the last Tab.

#include <string>
#include <vector>

#include "QMMessage.h"
#include "QMMessageHandler.h"
#include "QMTypedMessages.h"

class EditMessageRecorder : public QMMessageHandler {
public:
    EditMessageRecorder() {
        for (const char* name : {QMEditMessages::kModified, QMEditMessages::kLoseFocus, QMEditMessages::kEscapeKey,
                                 QMMessageNames::kTabKeyReceived})
            AddMessageName(name);
    }
    bool HandleMessage(const QMMessage& message) override {
        names.push_back(message.GetName());
        if (const auto* tab = dynamic_cast<const QMTabKeyMessage*>(&message)) shiftDown = tab->GetShiftDown();
        return true;
    }
    std::vector<std::string> names;
    bool shiftDown = false;
};
