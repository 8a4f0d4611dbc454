/*
 * Tests for the RTF mark; substr clamps, so short input is harmless.
 */
#include "QMRTFSignature.h"

#include "QMStringUtilities.h"

bool HasRTFSignature(std::string_view head) {
    return EqualsIgnoringAsciiCase(head.substr(0, kRTFSignature.size()), kRTFSignature);
}
