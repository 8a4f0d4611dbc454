/*
 * Keeps a plain pointer to the current main window, without owning it.
 */
#include "QPMainFrameInterface.h"

namespace {

QPMainFrameInterface* gCurrent = nullptr;

}  // namespace

QPMainFrameInterface* QPMainFrameInterface::Get() { return gCurrent; }

void QPMainFrameInterface::SetCurrent(QPMainFrameInterface* frame) { gCurrent = frame; }
