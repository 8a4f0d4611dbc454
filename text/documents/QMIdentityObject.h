#pragma once

// The identity of an object that several faces share: comparisons of
// scripts go through GetIdentity, whichever face the caller holds.

class QMIdentityObject {
public:
    virtual ~QMIdentityObject() = default;
    const QMIdentityObject* GetIdentity() const { return this; }
};
