#pragma once

// A print factory whose printer cannot print on the top and bottom strips
// of the paper given (in points); header only.

#include <cstdint>
#include <memory>
#include <optional>

#include "QMPrintFactory.h"

class StripsPrintFactory : public QMNullPrintFactory {
public:
    StripsPrintFactory(int32_t top, int32_t bottom) : fTop(top), fBottom(bottom) {}
    std::shared_ptr<QMPrintAreaImp> CreatePrintArea() override { return std::make_shared<Area>(fTop, fBottom); }

private:
    class Area : public QMCachedPrintArea {
    public:
        Area(int32_t top, int32_t bottom)
            : QMCachedPrintArea(std::make_shared<QMPrinterPageCache>([] { return std::optional<QMPrinterFacts>(); })),
              fTop(top),
              fBottom(bottom) {}
        int32_t GetTopUnprintable(const QMPrintContext&) override { return fTop; }
        int32_t GetBottomUnprintable(const QMPrintContext&) override { return fBottom; }

    private:
        int32_t fTop, fBottom;
    };
    int32_t fTop, fBottom;
};
