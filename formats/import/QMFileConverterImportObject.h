#pragma once

// Reads a File Converter file (".fcf") into a script: one paragraph for
// each "FTXT" chunk, with the element its code names (General for a code
// it does not know); chunks of other kinds are passed over. A file
// without the "FCF2" signature is read as lines laid out with tabs and
// spaces: three tabs or more a cue, two a parenthetical, one a speech,
// ten spaces or more a transition, otherwise a heading when the line has
// no small letter and action when it has. Lines end at CR, LF or CR LF.
// Bytes that are neither (NUL bytes, more than a few control bytes, one
// in a hundred) are refused: the first step throws QMException with
// QMFileConverterTexts::kNotAFile.
//
// One chunk or one line a step; the progress is the position in the input.

#include <cstdint>
#include <string>

#include "QMImportObject.h"

class QMSPDocument;
class QMSPText;

class QMFileConverterImportObject : public QMImportObject {
public:
    QMFileConverterImportObject(QMSPDocument& document, QMIStream* input, std::string name);

    int32_t GetStepCount() override;
    bool DoStep(int32_t& counter) override;

private:
    void RefuseUnlessText();
    void ReadChunk();
    void ReadLine();
    // Appends the text and gives the paragraph it starts in the element
    // of that type; a text that ends with a return ends its paragraph.
    void InsertParagraph(std::string text, int32_t type);

    QMSPText& fScript;
    int32_t fLength = -1;
    bool fHasSignature = false;
};

namespace QMFileConverterTexts {
inline constexpr const char* kNotAFile =
    "it is no File Converter file (it does not begin with \"FCF2\") and no text laid out as a script";
}  // namespace QMFileConverterTexts
