#pragma once

// A named on/off set that remembers a choice per name (which element
// types a search covers, which characters have a voice, ...). Names are
// upper-cased with the global locale before they are stored or compared;
// members keep their order of addition. A name never seen before is added
// and is on.

#include <string>
#include <vector>

#include "QMStreamObject.h"

class QMSetMember : public QMStreamObject {
public:
    QMSetMember() = default;
    explicit QMSetMember(std::string name, bool on = true) : fName(std::move(name)), fOn(on) {}

    // The name (length and bytes), then the flag as a boolean.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    const std::string& GetName() const { return fName; }
    bool IsOn() const { return fOn; }
    void SetOn(bool on) { fOn = on; }

private:
    std::string fName;
    bool fOn = true;
};

class QMSet : public QMStreamObject {
public:
    // Adds the upper-cased name, on, unless it is there already.
    void Add(const std::string& name);
    // Adds the name first, then answers its flag.
    bool IsOn(const std::string& name);
    void SetOn(const std::string& name, bool on);
    void TurnOn(const std::string& name) { SetOn(name, true); }
    void TurnOff(const std::string& name) { SetOn(name, false); }

    // One nested record: the members as a counted vector of records.
    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    const std::vector<QMSetMember>& GetMembers() const { return fMembers; }

private:
    QMSetMember& Member(const std::string& name);

    std::vector<QMSetMember> fMembers;
};
