#pragma once

// The periodic-action factory of the running program: the core's timer and
// idle invokers, with the Qt event loop driving them. Making the factory
// installs the event loop driver (timers, idle calls, hand-offs from
// worker threads); releasing it at exit uninstalls the driver.

#include <memory>

#include "QPPeriodicActionFactory.h"

class QPEventLoopDriver;

class QPEventLoopActionFactory : public QPPeriodicActionFactory {
public:
    QPEventLoopActionFactory();
    ~QPEventLoopActionFactory() override;

    QPEventLoopDriver* GetDriver() const { return fDriver.get(); }

private:
    std::unique_ptr<QPEventLoopDriver> fDriver;
};
