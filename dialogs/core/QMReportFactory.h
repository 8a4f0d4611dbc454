#pragma once

// Creates the windows and dialogs of the reports. Held program-wide; its
// operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMReportFactory : public QMAbstractSingleton<QMReportFactory> {};

// Registered while the program has no report windows.
class QMNullReportFactory : public QMReportFactory {};
