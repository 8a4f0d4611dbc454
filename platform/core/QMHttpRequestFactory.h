#pragma once

// Creates HTTP requests. Held program-wide; its operations arrive with the
// subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMHttpRequestFactory : public QMAbstractSingleton<QMHttpRequestFactory> {};

// Registered while the program has no requests.
class QMNullHttpRequestFactory : public QMHttpRequestFactory {};
