#pragma once

// Creates the window of the Format Assistant. Held program-wide; its
// operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMFormatAssistantFactory : public QMAbstractSingleton<QMFormatAssistantFactory> {};

// Registered while the program has no such window.
class QMNullFormatAssistantFactory : public QMFormatAssistantFactory {};
