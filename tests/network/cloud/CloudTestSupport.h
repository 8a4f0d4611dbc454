#pragma once

// What the cloud client's tests share: settings and data folders of their
// own, the main-thread hand-off and a recorder of the cloud notifications.

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "QMMainThreadQueue.h"
#include "QMNotification.h"
#include "QMNotificationCenter.h"
#include "QMNotificationNames.h"
#include "QMObserver.h"
#include "QMPreferencesFactory.h"
#include "QMRegistryStore.h"
#include "QMTarnbeckBoostSocket.h"
#include "QMTarnbeckMgr.h"
#include "QMTarnbeckTexts.h"
#include "QMTestSupport.h"
#include "QPNotifyMainThreadFactory.h"
#include "QPPreferencesFactory.h"

namespace cloudtest {

class CloudEnvironment {
public:
    explicit CloudEnvironment(QMTarnbeckLimits limits = {})
        : fConfig("XDG_CONFIG_HOME", fDir.Path().string()), fData("XDG_DATA_HOME", (fDir.Path() / "data").string()) {
        QMRegistryStore::ResetDefault();
        QMPreferencesFactory::SetInstance(new QPPreferencesFactory);
        QMNotifyMainThreadFactory::SetInstance(new QPNotifyMainThreadFactory);
        QMTarnbeckSocketFactory::SetInstance(new QMTarnbeckBoostSocketFactory(limits));
    }
    ~CloudEnvironment() {
        // Whatever is still on its way is dropped with its notifier.
        QMTarnbeckMgr::DestroyInstance();
        QMTarnbeckSocketFactory::DestroyInstance();
        QMNotifyMainThreadFactory::DestroyInstance();
        QMPreferencesFactory::DestroyInstance();
        QMRegistryStore::ResetDefault();
    }
    CloudEnvironment(const CloudEnvironment&) = delete;
    CloudEnvironment& operator=(const CloudEnvironment&) = delete;

    // A session manager for the server at the address (plain, with the
    // password allowed to this computer unless said otherwise).
    QMTarnbeckMgr& UseServer(const std::string& address, bool allowPlainLocal = true) {
        QMTarnbeckServerAddress server = QMTarnbeckServerAddress::Parse(address);
        server.allowPlainLocal = allowPlainLocal;
        QMTarnbeckMgr::DestroyInstance();
        QMTarnbeckMgr::SetInstance(new QMTarnbeckMgr(server));
        return *QMTarnbeckMgr::Instance();
    }

    std::string DataFolder() const { return (fDir.Path() / "data").string(); }

private:
    qmtest::TempDir fDir;
    qmtest::ScopedEnv fConfig;
    qmtest::ScopedEnv fData;
};

// Turns the main thread's hand-offs until the condition holds or the time
// is up; answers the condition.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(15)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        QMMainThreadQueue::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Notes the cloud notifications in order: "Sent: Signing in",
// "Complete: Signed in successfully", "Project list updated", ...
class NotificationLog : public QMObserver {
public:
    NotificationLog() {
        auto* center = QMNotificationCenter::Instance();
        for (auto name : {QMNotificationNames::kTarnbeckCommandSent, QMNotificationNames::kTarnbeckCommandComplete,
                          QMNotificationNames::kTarnbeckSignedOut, QMNotificationNames::kTarnbeckProjectListUpdated})
            center->AddObserver(this, name);
    }
    ~NotificationLog() override { QMNotificationCenter::Instance()->RemoveObserver(this, {}); }

    void Notify(const QMNotification& notification) override {
        const std::string name = notification.GetName();
        const std::string info = notification.GetMessage()->GetInfo();
        if (name == QMNotificationNames::kTarnbeckCommandSent)
            fEntries.push_back("Sent: " + info);
        else if (name == QMNotificationNames::kTarnbeckCommandComplete)
            fEntries.push_back("Complete: " + info);
        else
            fEntries.push_back(name);
    }
    const std::vector<std::string>& Entries() const { return fEntries; }
    size_t CompletedCount() const {
        size_t count = 0;
        for (const auto& entry : fEntries) count += entry.starts_with("Complete: ");
        return count;
    }
    std::string LastCompletion() const {
        for (auto it = fEntries.rbegin(); it != fEntries.rend(); ++it)
            if (it->starts_with("Complete: ")) return it->substr(10);
        return {};
    }

private:
    std::vector<std::string> fEntries;
};

}  // namespace cloudtest
