#pragma once

// The cloud versioning client: one per program, made after the notification
// centre exists. It holds itself program-wide; its operations arrive with the
// subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMTarnbeckMgr : public QMAbstractSingleton<QMTarnbeckMgr> {};
