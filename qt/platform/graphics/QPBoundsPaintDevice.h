#pragma once

// A paint device that draws nothing: it notes where each drawing made on it
// would land, in device pixels. A window whose image is drawn again from
// the text at its next paint lends it to whoever draws meanwhile, so that
// the paint knows which part to draw without the pixels being made twice.

#include <QPaintDevice>
#include <QRect>
#include <QSize>
#include <memory>

class QPBoundsPaintEngine;

class QPBoundsPaintDevice final : public QPaintDevice {
public:
    // A device of the size and resolution given (those of the image it
    // stands in for, so that fonts come out the same size).
    QPBoundsPaintDevice(QSize size, int dotsPerInchX, int dotsPerInchY);
    ~QPBoundsPaintDevice() override;
    QPBoundsPaintDevice(const QPBoundsPaintDevice&) = delete;
    QPBoundsPaintDevice& operator=(const QPBoundsPaintDevice&) = delete;

    QPaintEngine* paintEngine() const override;
    QSize Size() const { return fSize; }
    // The part of the device drawn on since it was made (a pixel of slack
    // around each drawing for antialiased edges), within the device.
    QRect Bounds() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize fSize;
    int fDotsPerInchX;
    int fDotsPerInchY;
    std::unique_ptr<QPBoundsPaintEngine> fEngine;
};
