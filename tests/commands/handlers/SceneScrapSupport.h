#pragma once

// A stand-in for the scene views' scrap of whole scenes: it puts the
// scenes' heading texts on the clipboard in the scenes format and, on a
// paste, inserts the first of them as a new heading before the scene at
// the index it was given.

#include <string>
#include <vector>

#include "QMClipboardAccess.h"
#include "QMClipboardFormats.h"
#include "QMMemObject.h"
#include "QMRangeSpec.h"
#include "QMSPText.h"
#include "QMScene.h"
#include "QMSceneScrapFactory.h"
#include "QMScript.h"

namespace cmdtest {

class HeadingScrapFactory : public QMSceneScrapFactory {
public:
    void PutScenes(QMScript&, const std::vector<QMScene>& scenes) override {
        std::string headings;
        for (const QMScene& scene : scenes) headings += scene.GetHeadingText() + "\n";
        QMMemObject block(0, 256);
        block.Write(headings.data(), static_cast<int32_t>(headings.size()));
        PutDataOnClipboard(QMClipboardFormats::Scenes(), block);
    }
    void PasteScenes(QMScript& script, int32_t index) override {
        pastedAt.push_back(index);
        const std::unique_ptr<QMMemObject> block = GetDataFromClipboard(QMClipboardFormats::Scenes());
        const std::string headings(block->GetData(), static_cast<size_t>(block->GetLength()));
        const int32_t at = script.GetScene(index).GetHeadingOffset();
        script.GetText().InsertText(headings.substr(0, headings.find('\n')) + "\r", QMRangeSpec(at, at));
    }
    std::vector<int32_t> pastedAt;
};

// Binds the stand-in while it lives.
struct HeadingScrapScope {
    HeadingScrapScope() { QMSceneScrapFactory::SetInstance(factory); }
    ~HeadingScrapScope() { QMSceneScrapFactory::DestroyInstance(); }
    HeadingScrapFactory* factory = new HeadingScrapFactory;
};

}  // namespace cmdtest
