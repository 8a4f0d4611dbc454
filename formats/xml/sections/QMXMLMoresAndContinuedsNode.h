#pragma once

// "MoresAndContinueds": the marks printed where a page break splits a
// speech or a scene, whether each is shown and the font they are drawn in:
//
//   <MoresAndContinueds>
//     <FontSpec Font="Courier Quillmate" Size="12" .../>
//     <DialogueBreaks DialogueBottom="(MORE)" DialogueTop="(CONT'D)" BottomOfPage="Yes"
//                     TopOfNext="Yes" AutomaticCharacterContinueds="Yes"/>
//     <SceneBreaks SceneBottomOfPage="No" SceneTopOfNext="No" ContinuedNumber="No"
//                  SceneBottom="(CONTINUED)" SceneTop="CONTINUED:"/>
//   </MoresAndContinueds>
//
// Reading starts from a new script's settings (QMXMLMoresAndContinuedsNode::
// Defaults), also when the element is missing. An empty text keeps its
// default; a flag takes yes or no in any letter case and keeps its default
// for anything else. "SceneBreaks" is looked for after "DialogueBreaks"
// (among all children when that is missing).

#include "QMXMLSection.h"

class QMMoreContinued;
class QMScript;

class QMXMLMoresAndContinuedsNode : public QMXMLSection {
public:
    explicit QMXMLMoresAndContinuedsNode(QMScript& script) : fScript(script) {}

    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

    // The standard texts, the dialogue marks and automatic character
    // continueds on, the scene marks and numbering off, the script font at
    // 12 points in black on white.
    static QMMoreContinued Defaults();

private:
    QMScript& fScript;
};
