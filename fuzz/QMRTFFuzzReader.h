#pragma once

// Reads arbitrary bytes as RTF in text mode, as opening an RTF file as a
// script does: the reader must come to the end of any input (no crash, no
// sanitizer report, no exception, no hang). Shared by the fuzz target and
// the regression test that replays the kept inputs.

#include <cstddef>
#include <cstdint>

#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOTextStream.h"
#include "QMRTFReader.h"
#include "QMRTFTargets.h"

namespace qmfuzz {

inline void ReadRTF(const uint8_t* data, size_t size) {
    QMMemObject input(static_cast<int32_t>(size) + 1, 1024);
    input.Write(data, static_cast<int32_t>(size));
    QMIStream in(input);
    in.Rewind();
    QMMemObject output(1024, 64 * 1024);
    QMOTextStream plain(output);
    QMRTFPlainTarget target(plain);
    QMRTFReader reader(in, target);
    int32_t progress = 0;
    while (reader.Step(progress)) {
    }
}

}  // namespace qmfuzz
