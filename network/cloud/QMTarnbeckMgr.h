#pragma once

// The cloud client's program-wide state: the server, who is signed in,
// the writer's projects and the versions of the project whose history was
// last asked for. Signed in exactly while the user name is not empty;
// every request carries the user name and password again. Main thread
// only. The requests read and set this state; they are started elsewhere
// (QMTarnbeckRequests), never from here.

#include <string>

#include "QMAbstractSingleton.h"
#include "QMTarnbeckProject.h"
#include "QMTarnbeckServerAddress.h"
#include "QMTarnbeckVersion.h"

class QMDocument;

class QMTarnbeckMgr : public QMAbstractSingleton<QMTarnbeckMgr> {
public:
    // The server of the settings ("Tarnbeck Server"), read at each request.
    QMTarnbeckMgr() = default;
    // A fixed server.
    explicit QMTarnbeckMgr(QMTarnbeckServerAddress server) : fServer(std::move(server)), fFixedServer(true) {}

    virtual void UpdateProject(const std::string& fileName, const std::string& saveDateText,
                               const std::string& draftName);
    virtual void LoadLocalProjects();
    virtual void SetProjectList(const std::string& text);

    QMTarnbeckServerAddress GetServer() const;
    // Whether the program's manager has a server to ask (false without a
    // manager).
    static bool IsServerNamed();
    std::string GetServerHost() const { return GetServer().host; }
    std::string GetServerPort() const { return GetServer().port; }
    std::string GetUsername() const { return fUsername; }
    std::string GetPassword() const { return fPassword; }

    void SetCredentials(const std::string& username, const std::string& password);
    bool GetSignInOffer() const { return fSignInOffer; }
    void SetSignInOffer(bool offer) { fSignInOffer = offer; }
    bool IsSignedIn() const { return !fUsername.empty(); }
    void SignOut();
    void HandleConnectionFailure();
    static void ShowConnectionLostAlert();

    QMTarnbeckProject FindProject(const std::string& fileName) const;
    bool ContainsProject(const std::string& fileName) const { return !FindProject(fileName).IsEmpty(); }
    QMTarnbeckProjectList GetProjects() const { return fProjects; }
    QMTarnbeckVersionList GetVersionList() const { return fVersions; }
    void SetVersionList(QMTarnbeckVersionList versions) { fVersions = std::move(versions); }
    // The open cloud document whose file has this name, or null.
    static QMDocument* FindOpenProjectDocument(const std::string& fileName);

private:
    void PostProjectListUpdated();

    QMTarnbeckServerAddress fServer;
    bool fFixedServer = false;
    std::string fUsername;
    std::string fPassword;
    QMTarnbeckProjectList fProjects;
    QMTarnbeckVersionList fVersions;
    bool fSignInOffer = true;
};
