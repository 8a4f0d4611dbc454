#pragma once

// "SplitState": how the script window was split and what each pane showed.
//
//   <SplitState SplitMode="Vertical" ActivePanel="2" SplitterPosition="310">
//     <ScriptPanel DisplayMode="Page"><FontSpec .../></ScriptPanel>
//     <IndexCardPanel DisplayMode="Summary" CardsAcross="3"><FontSpec .../></IndexCardPanel>
//   </SplitState>
//
// One panel element per shown pane, the first pane first: "ScriptPanel"
// ("Page", "Speed" or "Normal"), "IndexCardPanel" ("Summary" or "Script",
// and the cards a row holds) or "ScenePanel" ("Scene", and "ActionVisible",
// "SummaryVisible", "TitleVisible"). Each carries the script's panel font,
// its index-card font, as "FontSpec". The document's window keeps the
// state (QMSPDocument::GetSplitViewState); without a window nothing is
// written but the element's attributes.
//
// Reading takes a card panel's cards across (outside 1 to 9: 2) and font
// (a face that is not installed: "Courier Quillmate" at 9 points) into the
// script's index-card settings, and a scene panel's fields (each "Yes"
// unless "No") into the document (QMSPDocument::SetOutlineFields); the
// font of script and scene panels is not read back.

#include "QMXMLSection.h"

class QMSPDocument;

class QMXMLSplitStateSection : public QMXMLSection {
public:
    explicit QMXMLSplitStateSection(QMSPDocument& document) : fDocument(document) {}
    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMSPDocument& fDocument;
};
