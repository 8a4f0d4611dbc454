#pragma once

// Copies plain text into a text document, cleaned: visible characters,
// blanks and tabs stay; every line end (CR LF, LF, a lone CR) becomes one
// return; other control bytes go. The bytes are the program's code page,
// so its accented letters and typographic marks stay; the five bytes it
// leaves undefined go.
//
// Ten blocks of up to 1 KB a step; the progress is the position in the
// input.

#include <cstdint>
#include <string>

#include "QMImportObject.h"

class QMTextCleaner : public QMImportObject {
public:
    static constexpr int32_t kBlockSize = 1024;
    static constexpr int32_t kBlocksPerStep = 10;

    using QMImportObject::QMImportObject;

    int32_t GetStepCount() override;
    bool DoStep(int32_t& counter) override;

    // The cleaned bytes of one block; `previous` is the byte kept last
    // before it (a CR there takes the LF that starts this block).
    static std::string Clean(std::string_view block, char& previous);

private:
    int32_t fLength = -1;
    char fPrevious = 0;
};
