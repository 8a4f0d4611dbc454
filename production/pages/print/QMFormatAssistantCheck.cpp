/*
 * Passes the script to the registered check and returns its answer.
 */
#include "QMFormatAssistantCheck.h"

bool RunFormatAssistantBeforePrinting(QMSPText& text) {
    QMFormatAssistantCheck* check = QMFormatAssistantCheck::Instance();
    return check ? check->RunBeforePrinting(text) : true;
}
