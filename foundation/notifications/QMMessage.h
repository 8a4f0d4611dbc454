#pragma once

// A notification message: a name, and optionally an info text. Messages
// live on the poster's stack for the length of one post. Typed messages
// derive from QMMessage, fix their name and carry a payload.

#include <string>

class QMMessage {
public:
    virtual ~QMMessage() = default;

    virtual std::string GetName() const = 0;
    virtual std::string GetInfo() const { return std::string(); }
};

// A message whose name (and info text) is given when it is made.
class QMGenericMessage : public QMMessage {
public:
    explicit QMGenericMessage(std::string name) : fName(std::move(name)) {}
    QMGenericMessage(std::string name, std::string info) : fName(std::move(name)), fInfo(std::move(info)) {}

    static QMGenericMessage QMGenericMessageWithInfo(std::string name, std::string info) {
        return QMGenericMessage(std::move(name), std::move(info));
    }

    std::string GetName() const override { return fName; }
    std::string GetInfo() const override { return fInfo; }

private:
    std::string fName;
    std::string fInfo;
};
