#pragma once

// "SceneProperties" inside a scene heading's "Paragraph": what a writer
// sets on a scene beyond its text.
//
//   <Paragraph Type="Scene Heading">
//     <SceneProperties Page="3" Length="1 2/8" Title="The diner" Color="#FFFF00000000">
//       <Summary><Paragraph ...><Text>Rosa closes.</Text></Paragraph></Summary>
//       <SceneArcBeats><CharacterArcBeat Name="ROSA">tired</CharacterArcBeat></SceneArcBeats>
//     </SceneProperties>
//     <Text>INT. DINER - NIGHT</Text>
//   </Paragraph>
//
// "Page" and "Length" are written for other readers and never read. The
// colour is written only when the scene has one and read as the first of
// the script's named colours equal to it (none equal: unchanged). The
// summary's paragraphs are plain-text paragraphs. Arc beats are keyed by
// the name in capitals; a nameless one or a repeat of a name in any letter
// case is passed over.
//
// The reader gathers the properties into the paragraph being read; the
// script content factory gives them to the scene once the paragraph is in
// the text (QMSPXMLText::ApplyParagraph).

#include <string>

#include "QMCastEntryList.h"
#include "QMColor.h"
#include "QMXMLNodeReader.h"

class QMScene;
class QMXMLCursor;

struct QMXMLSceneProperties {
    std::string title;
    std::string summary;  // paragraphs separated by returns
    QMColor color;
    QMCastEntryList cast;
};

// Writes a scene heading's "SceneProperties" under the cursor's current
// element (the heading's "Paragraph"); the cursor ends where it was.
class QMXMLScenePropertiesNodeWriter {
public:
    explicit QMXMLScenePropertiesNodeWriter(QMXMLCursor& cursor) : fCursor(cursor) {}
    void Write(const QMScene& scene);

private:
    QMXMLCursor& fCursor;
};
// The scene's title, summary, colour and cast list become the properties'.
void ApplySceneProperties(const QMXMLSceneProperties& properties, const QMScene& scene);

class QMXMLScenePropertiesNodeReader : public QMXMLNodeReader {
public:
    using QMXMLNodeReader::QMXMLNodeReader;

    // The element whole; its children are not walked.
    void Read() override;
    void ReadBody() override {}
    void ReadAttributes() override {}
    void Finish() override {}
};
