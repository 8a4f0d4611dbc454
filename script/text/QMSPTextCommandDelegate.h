#pragma once

// The delegate that a script text announces every edit to (live
// collaboration installs one while a session runs). It keeps the token of
// the outermost edit in progress and whether that edit is being forwarded:
// edits nested in a forwarded one register but are neither made current
// nor forwarded, though they may still be refused.

class QMBaseToken;

class QMSPTextCommandDelegate {
public:
    virtual ~QMSPTextCommandDelegate() = default;

    // When `token` is the current one, clears it and the forwarding flag.
    // Answers the current token as it was.
    virtual const QMBaseToken* Unregister(const QMBaseToken& token);
    // The text is going away.
    virtual void Detach() {}
    // Decides for the current token.
    virtual bool AllowEdit() = 0;

    // Makes the token current unless a forwarded one is, asks AllowEdit,
    // and answers whether the edit may run.
    bool Register(const QMBaseToken& token);

    const QMBaseToken* GetCurrentToken() const { return fCurrent; }
    bool IsForwarding() const { return fForwarding; }

private:
    const QMBaseToken* fCurrent = nullptr;  // on the stack of its entry point
    bool fForwarding = false;
};
