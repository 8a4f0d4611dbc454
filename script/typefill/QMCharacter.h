#pragma once

// A character of the script as the Typefill Characters list and the voice
// assignments keep it: the name and the speech actor (voice) it is read
// aloud with, empty when none. A character made from a bare name has no
// actor. Its record is the name, then the actor name.

#include <string>

#include "QMNameObject.h"

class QMCharacter : public QMNameObject {
public:
    QMCharacter() = default;
    explicit QMCharacter(std::string name) : QMNameObject(std::move(name)) {}
    explicit QMCharacter(const QMNameObject& name) : QMNameObject(name.GetName()) {}
    QMCharacter(std::string name, std::string actor) : QMNameObject(std::move(name)), fActor(std::move(actor)) {}

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    const std::string& GetActorName() const { return fActor; }
    void SetActorName(const std::string& actor) { fActor = actor; }

private:
    std::string fActor;
};
