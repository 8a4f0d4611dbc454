#pragma once

// The platform part of the question asked before a script prints: scan
// it with the Format Assistant first, or print at once, with two check
// boxes that change what happens next time.

// The writer's answer. Closing the question without a choice answers
// kPrintNow; kCancelled is left for where no question can be shown.
enum class QMPreScanChoice { kScanNow = 0, kPrintNow = 1, kCancelled = 2 };

class QMPreScanDialogImp {
public:
    virtual ~QMPreScanDialogImp() = default;

    virtual QMPreScanChoice Run() = 0;
    // "Do not ask me this again but always scan before printing."
    virtual bool GetDoNotAsk() const = 0;
    // "Turn Format Assistant off".
    virtual bool GetTurnOff() const = 0;
};

// Where there is no window system to ask on: the printout is cancelled and
// neither box is checked.
class QMNullPreScanDialogImp : public QMPreScanDialogImp {
public:
    QMPreScanChoice Run() override { return QMPreScanChoice::kCancelled; }
    bool GetDoNotAsk() const override { return false; }
    bool GetTurnOff() const override { return false; }
};
