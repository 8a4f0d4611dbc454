#pragma once

// Told by a text object which changes it collected since its last report.
// A text object has at most one text listener.

class QMTextEvent;

class QMTextListener {
public:
    virtual ~QMTextListener() = default;
    virtual void TextChanged(const QMTextEvent& event) = 0;
};
