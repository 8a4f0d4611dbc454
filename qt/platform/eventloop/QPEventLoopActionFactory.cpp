/*
 * Holds the loop driver by unique pointer, created and destroyed with the factory.
 */
#include "QPEventLoopActionFactory.h"

#include "QPEventLoopDriver.h"

QPEventLoopActionFactory::QPEventLoopActionFactory() : fDriver(std::make_unique<QPEventLoopDriver>()) {}

QPEventLoopActionFactory::~QPEventLoopActionFactory() = default;
