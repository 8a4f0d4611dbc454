#pragma once

// The Format Assistant's check of a script before it prints: it scans the
// script for formatting errors, lets the writer correct them and answers
// whether printing may go on. The Format Assistant registers its check
// here; until one is registered there is nothing to check and printing
// goes on.

#include "QMAbstractSingleton.h"

class QMSPText;

class QMFormatAssistantCheck : public QMAbstractSingleton<QMFormatAssistantCheck> {
public:
    // True when printing may go on.
    virtual bool RunBeforePrinting(QMSPText& text) = 0;
};

// Runs the registered check over the script text; true without one.
bool RunFormatAssistantBeforePrinting(QMSPText& text);
