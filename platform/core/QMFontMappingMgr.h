#pragma once

// The program-wide table of font substitutions. It holds itself program-wide;
// its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMFontMappingMgr : public QMAbstractSingleton<QMFontMappingMgr> {};
