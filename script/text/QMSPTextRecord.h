#pragma once

// The binary record of a whole script text, as documents store it: the
// text object's engine text and its own data, the script's data record
// (QMSPTextData: paragraph runs, elements, revisions, ...), and the page
// information of the scenes (each scene's length and page), which older
// versions show without laying the script out, and the page data of the
// script's pages. The page information is written for them and skipped
// when read.
//
//   engine text and text data   (the text object's own stream form)
//   script data                 record
//   scene lengths               record: count, then strings: the length
//                               text of the text before the first scene,
//                               then one length text per scene ("1 3/8")
//   "PAGE"                      string
//   scene pages                 record: count, then one page label a scene
//   page data                   record: QMMultiPageData (page view, header
//                               and footer, margins and their offsets)
//
// The page data comes last so that files written before it was stored
// still read: their record ends after the scene pages, and the script
// keeps the page data it had. Readers that do not know it skip it.
//
// A text written in the other platform's character set has the names kept
// beside it mapped after the read (QMScriptNameFixup.h).

#include <cstdint>
#include <string>

#include "QMStreamObject.h"

class QMSPText;

// The scene list's answers the page information needs; lengths are texts
// in pages and eighths ("1 3/8").
class QMScenePageInfo {
public:
    virtual ~QMScenePageInfo() = default;
    virtual std::string GetLeadingTextLength() = 0;
    virtual int32_t GetSceneCount() = 0;
    virtual std::string GetLengthText(int32_t sceneIndex) = 0;
    virtual std::string GetPageLabel(int32_t sceneIndex) = 0;
};

class QMSPTextRecord : public QMStreamObject {
public:
    // Over the script text; the page information comes from `scenes`, or
    // (null) from a script without scenes. Neither is owned.
    explicit QMSPTextRecord(QMSPText& text, QMScenePageInfo* scenes = nullptr) : fText(text), fScenes(scenes) {}

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

private:
    void WriteScenePageInfo(QMOStream& out) const;
    static void SkipScenePageInfo(QMIStream& in);

    QMSPText& fText;
    QMScenePageInfo* fScenes;
};
