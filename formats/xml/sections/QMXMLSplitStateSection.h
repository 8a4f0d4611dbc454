#pragma once

// "SplitState": how the script window was split and what each pane showed.
//
//   <SplitState SplitMode="Vertical" ActivePanel="2" SplitterPosition="310">
//     <ScriptPanel DisplayMode="Page"/>
//     <IndexCardPanel DisplayMode="Summary"/>
//   </SplitState>
//
// One panel element per shown pane, the first pane first: "ScriptPanel"
// ("Page", "Speed" or "Normal"), "IndexCardPanel" ("Summary" or "Script")
// or "ScenePanel" ("Scene"). The document's window keeps the state
// (QMSPDocument::GetSplitViewState); without a window nothing is written
// but the element's attributes, and nothing is read.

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
