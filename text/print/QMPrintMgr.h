#pragma once

// The base of the print managers (a script, a text document, index cards,
// an outline): settle the print settings, then print with them.

class QMPrintMgr {
public:
    QMPrintMgr() = default;
    virtual ~QMPrintMgr() = default;
    QMPrintMgr(const QMPrintMgr&) = delete;
    QMPrintMgr& operator=(const QMPrintMgr&) = delete;

    // Settles the settings, as a rule by asking the user in the print
    // dialog; answers true to go on.
    virtual bool AskSettings() = 0;
    // Prints with the settings AskSettings settled.
    virtual void Print() = 0;

    // Asks for the settings and prints only when the user went on: a
    // cancelled print dialog prints nothing.
    void Run();
};
