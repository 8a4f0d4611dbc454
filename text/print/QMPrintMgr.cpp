#include "QMPrintMgr.h"

void QMPrintMgr::Run() {
    if (AskSettings()) Print();
}
