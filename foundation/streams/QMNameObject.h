#pragma once

// A stream object with a name. Its record holds the name alone; classes
// derived from it write their own fields after it.

#include <string>

#include "QMStreamObject.h"

class QMNameObject : public QMStreamObject {
public:
    QMNameObject() = default;
    explicit QMNameObject(std::string name) : fName(std::move(name)) {}

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    virtual std::string GetName() const { return fName; }
    // The stored name without a copy, for scans over long lists.
    const std::string& GetNameRef() const { return fName; }
    virtual void SetName(const std::string& name) { fName = name; }

    // Byte order of unsigned bytes, case-sensitive; a name that begins
    // another sorts first.
    bool IsNameLess(const QMNameObject& other) const;
    // Equal length and equal bytes once ASCII letters are folded.
    bool HasSameNameIgnoringCase(const QMNameObject& other) const;

private:
    std::string fName;
};
