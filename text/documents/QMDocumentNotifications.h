#pragma once

// Notifications that documents post (no info text). A document observes
// its text's QMNotificationNames::kTextChanged.

#include <string_view>

#include "QMNotificationCenter.h"

namespace QMDocumentNotifications {

// A document was marked modified or unmodified (no sender).
inline constexpr std::string_view kMarkedDirty = "Active Document Was Marked Dirty";
// A document was saved into its file (also under a new name); the sender
// is the core document (QMDocument).
inline constexpr std::string_view kSavedToFile = "document was saved into its file";
// A document was closed; the sender is the closed document.
inline constexpr std::string_view kDocumentClosed = "document closed";
// A document closed, so the active document may have changed (no sender).
inline constexpr std::string_view kActiveDocumentChanged = "Active Document Changed";
// Opening a document from a file begins and ends (no sender).
inline constexpr std::string_view kBeingOpened = "document is being opened";
inline constexpr std::string_view kFinishedOpening = "document has finished opening";

// Posts kBeingOpened for its lifetime and kFinishedOpening at its end, also
// when the reading in between throws: observers that hold back work while
// a document is being filled always hear the end.
class OpeningScope {
public:
    OpeningScope() { Post(kBeingOpened); }
    ~OpeningScope() { Post(kFinishedOpening); }
    OpeningScope(const OpeningScope&) = delete;
    OpeningScope& operator=(const OpeningScope&) = delete;

private:
    static void Post(std::string_view name) {
        if (QMNotificationCenter* center = QMNotificationCenter::Instance()) center->PostNamedMessage(name, nullptr);
    }
};

}  // namespace QMDocumentNotifications
