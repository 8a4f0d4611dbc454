#pragma once

// What the print dialog reads and writes of print settings over Qt: the
// printer a job goes to. The platform's print settings offer it.

#include <memory>

class QPrinter;

class QPPrinterChoice {
public:
    virtual ~QPPrinterChoice() = default;
    // Null when no printer was chosen yet.
    virtual std::shared_ptr<QPrinter> GetChosenPrinter() const = 0;
    // The printer takes the settings' orientation.
    virtual void SetChosenPrinter(std::shared_ptr<QPrinter> printer) = 0;
};
