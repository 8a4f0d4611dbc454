#pragma once

// Marks an object that posts messages about itself. Its address is the
// sender that observers filter on.

class QMSubject {
public:
    virtual ~QMSubject() = default;
};
