#pragma once

// Keeps every Cast List paragraph equal to its scene's cast, "(JOHN, MARY)",
// in the background: twice a second of idle time while edits, a change of
// an element or scene, or a new cast sort order left work pending. The
// work is taken off as it is finished.

#include <cstdint>
#include <memory>
#include <string>

#include "QMGenericRange.h"
#include "QMObserver.h"
#include "QMPendingStretch.h"
#include "QMPeriodicAction.h"

class QMPeriodicActionInvoker;
class QMScene;
class QMScript;

class QMAutoCastListProcessor : public QMPeriodicAction, public QMObserver {
public:
    explicit QMAutoCastListProcessor(QMScript& script);
    ~QMAutoCastListProcessor() override;
    QMAutoCastListProcessor(const QMAutoCastListProcessor&) = delete;
    QMAutoCastListProcessor& operator=(const QMAutoCastListProcessor&) = delete;

    void Perform() override;
    bool IsReady() override { return HasPendingWork(); }
    bool HasPendingWork() const { return fPending.IsPending(); }
    // "scene properties changed" and "Element Changed" queue the scene
    // that the message names by its offset (the selection's when it names
    // none); a new sort order queues the whole text, and so does any
    // change while a document is being opened.
    void Notify(const QMNotification& notification) override;

    void TextChanged(int32_t first, int32_t delta);
    void AddPendingRange(QMGenericRange<int> range) { fPending.Add(range); }
    // Every scene the range overlaps gets its cast list text.
    void ProcessRange(QMGenericRange<int> range);
    // "(A, B)" in the script's cast order; empty for a scene without cast.
    std::string CastListText(const QMScene& scene) const;

private:
    void QueueSceneAt(int32_t offset);
    // False when the paragraph already reads the text, in any letter case.
    bool ReplaceParagraphText(int32_t paragraphStart, const std::string& text);

    QMScript& fScript;
    QMPendingStretch fPending;
    bool fOpening = false;
    std::unique_ptr<QMPeriodicActionInvoker> fInvoker;
};
