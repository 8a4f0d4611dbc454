#pragma once

#include <cstdint>

#include "QMTextDisplay.h"

class QPTxWindow;

// A text window lent as the text model's display: it answers as the
// window itself (its selection, its scrolling, its notifications).
class QPTextDisplay : public QMTextDisplay {
public:
    explicit QPTextDisplay(QPTxWindow& window) : fWindow(window) {}
    void Activate() override;
    QMTextInterface* GetTextInterface() override;
    void SelectRange(const QMRangeSpec& range, QMRedraw redraw) override;
    void SelectRangeAndShow(int32_t mode, const QMRangeSpec& range) override;
    const void* AsSender() const override;
    QPTxWindow& GetWindow() const { return fWindow; }

private:
    QPTxWindow& fWindow;
};
