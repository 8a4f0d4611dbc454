#pragma once

// The notifications that documents post are named in QMNotificationNames.h
// (no info text). A document observes its text's
// QMNotificationNames::kTextChanged.

#include <string_view>

#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"

namespace QMDocumentNotifications {

// Posts QMNotificationNames::kDocumentBeingOpened for its lifetime and
// kDocumentFinishedOpening at its end, also when the reading in between
// throws: observers that hold back work while a document is being filled
// always hear the end.
class OpeningScope {
public:
    OpeningScope() { Post(QMNotificationNames::kDocumentBeingOpened); }
    ~OpeningScope() { Post(QMNotificationNames::kDocumentFinishedOpening); }
    OpeningScope(const OpeningScope&) = delete;
    OpeningScope& operator=(const OpeningScope&) = delete;

private:
    static void Post(std::string_view name) {
        if (QMNotificationCenter* center = QMNotificationCenter::Instance()) center->PostNamedMessage(name, nullptr);
    }
};

}  // namespace QMDocumentNotifications
