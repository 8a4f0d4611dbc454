/*
 * Passes each block on at once, keeping nothing back for flush.
 */
#include "QMStreamFormatTarget.h"

#include "QMOStream.h"

void QMStreamFormatTarget::writeChars(const XMLByte* const bytes, const XMLSize_t count, xercesc::XMLFormatter* const) {
    fOut.WriteBytes(bytes, static_cast<int32_t>(count));
}
