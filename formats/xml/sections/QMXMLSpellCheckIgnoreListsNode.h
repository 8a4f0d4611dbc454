#pragma once

// What the spelling check was told to ignore in a text, a direct child
// of the root:
//
//   <SpellCheckIgnoreLists>
//     <IgnoredRanges><Range Start="4" End="9"/></IgnoredRanges>
//     <IgnoredWords><Word>Quillmate</Word></IgnoredWords>
//   </SpellCheckIgnoreLists>
//
// Both lists are written, also when empty; an empty word never is. On
// reading, a missing section leaves the text's lists as they were, and a
// missing list leaves that list; a range is kept only when its start is 0
// or more and below its end; a word given twice is held once.

#include "QMXMLSection.h"

class QMSpellCheckDocData;

class QMXMLSpellCheckIgnoreListsNode : public QMXMLSection {
public:
    explicit QMXMLSpellCheckIgnoreListsNode(QMSpellCheckDocData& data) : fData(data) {}
    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMSpellCheckDocData& fData;
};
