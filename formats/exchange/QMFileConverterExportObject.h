#pragma once

// The File Converter exchange format (".fcf"): a 20-byte header, then one
// chunk for each paragraph, all integers 32-bit big-endian:
//
//   header  "FCF2"  1  0  0  0
//   chunk   "FTXT"  N  element code  text (N - 4 bytes)
//
// The text is the paragraph's, its closing return included, with straight
// quotes. Element codes: 1 Scene Heading, 2 Action, 3 Character,
// 4 Parenthetical, 5 Dialogue, 6 Transition, 7 Cast List, 8 Act, 0 any
// other element. A dual-dialogue block goes out as its speeches'
// paragraphs, the first column's and then the second's. One paragraph a
// step; progress in characters.

#include <cstdint>

#include "QMExportObject.h"

class QMElementList;
class QMTxDualDialogueBlock;
class QMTxText;

namespace QMFileConverter {

inline constexpr char kSignature[] = "FCF2";
inline constexpr char kTextChunk[] = "FTXT";
inline constexpr int32_t kHeaderLength = 20;

// The code of an element type, 0 for a type the format does not name.
int32_t CodeForType(int32_t typeCode);
// The element type of a code; General (2) for a code outside 1 to 8.
int32_t TypeForCode(int32_t code);

}  // namespace QMFileConverter

class QMFileConverterExportObject : public QMExportObject {
public:
    // The elements say each paragraph's code; without them (a text that is
    // no script) every paragraph is written with code 0.
    QMFileConverterExportObject(QMTextInterface* text, const QMElementList* elements, std::unique_ptr<QMOStream> out,
                                std::string name);

    int32_t GetStepCount() override;
    // The counter holds the offset of the next paragraph + 1; 0 before the
    // header is written.
    bool DoStep(int32_t& counter) override;

private:
    void WriteChunk(int32_t code, std::string bytes);
    // The code of the element of the paragraph at the offset.
    int32_t CodeAt(QMTxText& text, int32_t offset) const;
    void WriteSpeeches(const QMTxDualDialogueBlock& block, bool closed);

    const QMElementList* fElements;  // not owned
};
