#pragma once

// Whole scenes on the clipboard and in a drag between scene panes: a copy
// of each scene's text (with its paragraphs, elements and notes) under the
// number the scene had in its script, and the identity of that script,
// which tells a drop whether it moves scenes within their script or copies
// them from another.
//
// Stream form (big-endian int32s):
//   count, then count times: scene number, scene text (one object record)
//   source identity
// On the clipboard ("QM5 Scenes") the scrap is one object record: its
// length, then the fields above. A reader takes the whole record before
// anything is pasted, so a damaged or foreign record changes no script.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "QMSceneScrapFactory.h"
#include "QMStreamObject.h"

class QMSPScrapText;
class QMScene;
class QMScript;

class QMSceneCopyScrap : public QMStreamObject {
public:
    QMSceneCopyScrap() = default;
    QMSceneCopyScrap(QMScript& script, const std::vector<QMScene>& scenes) { Fill(script, scenes); }

    // Copies the scenes' text; the script's selection is left as it was.
    void Fill(QMScript& script, const std::vector<QMScene>& scenes);
    int32_t GetSceneCount() const { return static_cast<int32_t>(fScenes.size()); }
    std::set<int32_t> GetSceneNumbers() const;
    bool IsFromScript(const QMScript& script) const { return fSource == IdentityOf(script); }
    int32_t GetSourceIdentity() const { return fSource; }

    // Whether the scenes may go before scene `target` of a pane over
    // `script` showing `itemCount` scenes: never back onto themselves.
    bool CanPasteAt(const QMScript& script, int32_t itemCount, int32_t target) const;
    // Inserts the scenes, in their source order, before scene `target`
    // (the scene count: after the last one). Answers the offset at which
    // the first of them starts, -1 when the scrap holds none.
    int32_t PasteAtScene(QMScript& script, int32_t target);

    // Fills an empty scrap from the clipboard's scenes; false when the
    // clipboard holds none. Throws a QMException on a damaged record.
    bool ReadFromClipboard();
    // The same for a paste: true when scenes were read; a damaged record
    // is reported to the writer in an alert and answers false.
    bool ReadScenesToPaste();
    void PutOnClipboard() const;

    void Read(QMIStream& in) override;
    void Write(QMOStream& out) const override;

    // A value that differs between scripts open at the same time.
    static int32_t IdentityOf(const QMScript& script);

private:
    std::map<int32_t, std::shared_ptr<QMSPScrapText>> fScenes;
    int32_t fSource = -1;
};

// What start-up binds for the clipboard's scene commands: scrap in, scrap
// out.
class QMSceneCopyScrapFactory : public QMSceneScrapFactory {
public:
    void PutScenes(QMScript& script, const std::vector<QMScene>& scenes) override;
    void PasteScenes(QMScript& script, int32_t index) override;
};
