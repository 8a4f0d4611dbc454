#pragma once

// A key handler: made by a key-handler factory for one key event, asked
// once to handle it, then deleted.

class QMKeyHandler {
public:
    virtual ~QMKeyHandler() = default;
    // Answers whether the key was taken.
    virtual bool HandleKey() = 0;
};
