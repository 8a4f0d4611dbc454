/*
 * Ties a document to its text: reading and writing pass the text through as one object record, and
 * a change in the text marks the document modified. Changes arrive by two routes, a direct
 * listener call carrying a change mask and a named notification, for which ObserveText registers
 * the document. The destructor announces the closing and then ends that registration.
 */
#include "QMTxDocument.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include "QMDocumentDates.h"
#include "QMDocumentNotifications.h"
#include "QMDocumentWarnings.h"
#include "QMIStream.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMOStream.h"
#include "QMTextEvent.h"
#include "QMTxText.h"

namespace {

constexpr int32_t kTextChangedFlag = 1;

void PostNamed(std::string_view name, const void* sender) {
    if (auto* center = QMNotificationCenter::Instance()) center->PostNamedMessage(std::string(name), sender);
}

}  // namespace

QMTxDocument::QMTxDocument() = default;

QMTxDocument::~QMTxDocument() {
    // With several base classes, the QMSubject part can lie at another address than the document
    // itself, so the cast decides which pointer is sent.
    PostNamed(QMNotificationNames::kDocumentClosed, static_cast<const QMSubject*>(this));
    if (auto* center = QMNotificationCenter::Instance())
        center->RemoveObserver(this, QMNotificationNames::kTextChanged);
}

void QMTxDocument::Read(QMIStream& in) {
    if (QMTxText* text = GetText()) in.ReadObject(*text);
}

void QMTxDocument::Write(QMOStream& out) {
    out.Reset();
    if (QMTxText* text = GetText()) out.WriteObject(*text);
}

void QMTxDocument::TextChanged(const QMTextEvent& event) {
    // A change value of 3 has bit 0 set and marks the document; a value of 2 does not.
    if (event.GetChanges() & kTextChangedFlag) SetModified(true);
}

void QMTxDocument::Notify(const QMNotification&) { SetModified(true); }

void QMTxDocument::ObserveText() {
    if (auto* center = QMNotificationCenter::Instance())
        center->AddObserver(this, QMNotificationNames::kTextChanged, GetTextSender());
}

void QMTxDocument::SetTextNotifications(bool enabled) {
    if (QMTxText* text = GetText()) text->SetNotifyEnabled(enabled);
}

void QMTxDocument::LoadFromXML(QMXMLOpenedDocument& xml, const std::string& fileName) {
    {
        const QMDocumentNotifications::OpeningScope opening;
        WarnAboutXMLVersion(xml.GetVersion());
        xml.ReadIntoDocument(*this, fileName);
    }
    // Observing starts after the read, so a document not observed before is not marked modified by
    // notifications of its own loading.
    ObserveText();
}

bool QMTxDocument::SaveDatedCopy() {
    const auto today = boost::gregorian::day_clock::local_day();
    return RunSaveDialog({GetDatedCopyFormat()}, MakeDatedBackupName(GetPathName(), today), {}, QMSaveCopy::kCopy);
}
