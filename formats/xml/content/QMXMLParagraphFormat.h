#pragma once

// What a "Paragraph" element gives its paragraph, gathered while the
// element is read: its attributes, its tab stops (plain texts) and, in a
// script, its element, scene number, bookmark and label. The content
// factory applies it when the content read so far goes into the text
// (QMXMLText::Flush). A script paragraph's user data items wait here
// for its record.

#include <memory>
#include <string>
#include <vector>

#include "QMParagraphDesc.h"
#include "QMTabStop.h"

class QMElement;
class QMParagraphUserData;
class QMScriptNote;
struct QMXMLSceneProperties;

struct QMXMLParagraphFormat {
    QMParagraphDesc desc;
    std::vector<QMTabStop> tabStops;
    const QMElement* element = nullptr;  // in the script's element list
    std::string number;
    std::string bookmark;
    std::string label;
    std::vector<std::shared_ptr<QMParagraphUserData>> userData;
    // A scene heading's "SceneProperties", when it has one.
    std::shared_ptr<const QMXMLSceneProperties> scene;
    // The notes anchored to it, handed to the note manager once it is in
    // the text.
    std::vector<std::shared_ptr<const QMScriptNote>> notes;
};
