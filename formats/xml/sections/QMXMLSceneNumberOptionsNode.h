#pragma once

// "SceneNumberOptions": where scene numbers are drawn in the margins and in
// which font:
//
//   <SceneNumberOptions ShowNumbersOnLeft="Yes" ShowNumbersOnRight="No"
//                       LeftLocation="0.75" RightLocation="7.38">
//     <FontSpec Font="Courier Quillmate" Size="12" .../>
//   </SceneNumberOptions>
//
// Locations are inches with two decimals; reading takes any length (1.25in,
// 2.54cm, 36pt) of 0 or more. A flag other than exactly "Yes" or "No", a
// bad length and attributes missing from "FontSpec" keep their values; a
// font that is not installed becomes the script font. Without the element
// nothing changes.

#include "QMXMLSection.h"

class QMSceneNumberMgr;

class QMXMLSceneNumberOptionsNode : public QMXMLSection {
public:
    explicit QMXMLSceneNumberOptionsNode(QMSceneNumberMgr& numbers) : fNumbers(numbers) {}

    void Write(QMXMLCursor& cursor) override;
    void Read(QMXMLCursor& cursor) override;

private:
    QMSceneNumberMgr& fNumbers;
};
