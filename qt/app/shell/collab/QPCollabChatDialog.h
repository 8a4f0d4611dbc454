#pragma once

// The chat window of a live session: the host's address, the participants
// (the holder of control marked "*"), the transcript, an input line (Enter
// sends it) and the Start, Control and Leave buttons. Closing it asks to
// leave the session.

#include <QDialog>

#include "QMCollabChatDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

class QPCollabChatDialog : public QDialog, public QMCollabChatDialog {
public:
    explicit QPCollabChatDialog(QMCollabChatController* chat);

    void Open(bool isGuest, const std::string& host, const std::string& port) override;
    void AddText(const std::string& text) override;
    std::string GetInputText() override;
    void Disable() override;
    void ShowUsers(const QMCollabParticipants& participants) override;
    void UpdateButtons() override;
    void Close() override;

    QLineEdit* InputLine() const { return fInput; }
    QPushButton* StartButton() const { return fStart; }
    QPushButton* ControlButton() const { return fControl; }
    QPushButton* LeaveButton() const { return fLeave; }
    QString TranscriptText() const;
    QString ParticipantsText() const;

protected:
    void accept() override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* fHost;
    QTextEdit* fUsers;
    QTextEdit* fTranscript;
    QLineEdit* fInput;
    QPushButton* fStart;
    QPushButton* fControl;
    QPushButton* fLeave;
    bool fClosing = false;
};
