#pragma once

// Shows the wait cursor for the lifetime of the object. Wait cursors nest;
// without a registered user-feedback service this does nothing.

class QMWaitCursor {
public:
    QMWaitCursor();
    virtual ~QMWaitCursor();

    QMWaitCursor(const QMWaitCursor&) = delete;
    QMWaitCursor& operator=(const QMWaitCursor&) = delete;
};
