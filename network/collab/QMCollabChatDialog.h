#pragma once

// The chat window's model: the participants (by name, in byte order, the
// holder of control marked) and the lines the window shows when they
// change. The window itself (QPCollabChatDialog) draws them.

#include <map>
#include <string>

class QMCollabChatController;

using QMCollabParticipants = std::map<std::string, bool>;

class QMCollabChatDialog {
public:
    explicit QMCollabChatDialog(QMCollabChatController* chat) : fChat(chat) {}
    virtual ~QMCollabChatDialog() = default;
    QMCollabChatDialog(const QMCollabChatDialog&) = delete;
    QMCollabChatDialog& operator=(const QMCollabChatDialog&) = delete;

    virtual void Open(bool isGuest, const std::string& host, const std::string& port) = 0;
    virtual void AddText(const std::string& text) = 0;
    virtual std::string GetInputText() = 0;
    virtual void Disable() = 0;
    virtual void ShowUsers(const QMCollabParticipants& participants) = 0;
    virtual void UpdateButtons() = 0;
    // The session ended: the window goes away.
    virtual void Close() {}

    void AddUser(const std::string& name);
    void RemoveUser(const std::string& name);
    void SetControlHolder(const std::string& name);
    // The host's start button: asks first, then sends the script.
    void OnStartSessionClicked();
    // Leaving: asks first while connected; true when the writer left.
    bool OnCloseClicked();

    const QMCollabParticipants& GetParticipants() const { return fParticipants; }
    QMCollabChatController* GetChat() const { return fChat; }

private:
    QMCollabChatController* fChat;  // not owned
    QMCollabParticipants fParticipants;
};

// A chat window that shows nothing: where the program has no windows.
class QMNullCollabChatDialog : public QMCollabChatDialog {
public:
    using QMCollabChatDialog::QMCollabChatDialog;
    void Open(bool, const std::string&, const std::string&) override {}
    void AddText(const std::string& text) override { fTranscript += text + "\n"; }
    std::string GetInputText() override { return {}; }
    void Disable() override {}
    void ShowUsers(const QMCollabParticipants&) override {}
    void UpdateButtons() override {}

    const std::string& GetTranscript() const { return fTranscript; }

private:
    std::string fTranscript;
};
