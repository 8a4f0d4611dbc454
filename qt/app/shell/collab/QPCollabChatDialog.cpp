/*
 * Shows a live session's participants and transcript, and sends what the user types. The session
 * side drives the window through Open, AddText, ShowUsers, UpdateButtons and Close, while user
 * actions go out through the chat controller. Every way of closing the window ends in closeEvent,
 * which refuses and asks to leave; the window goes away only when Close is called back.
 */
#include "QPCollabChatDialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include "QMCollabChatController.h"
#include "QMCollabPacket.h"
#include "QPConvert.h"

QPCollabChatDialog::QPCollabChatDialog(QMCollabChatController* chat) : QDialog(nullptr), QMCollabChatDialog(chat) {
    setWindowTitle("Pendlewick Session");
    setObjectName("collab chat");
    setModal(false);
    // The program ends when its main window closes, also while a session
    // is on: this window alone must not keep it running.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    fHost = new QLabel(this);
    fUsers = new QTextEdit(this);
    fUsers->setReadOnly(true);
    fUsers->setFixedHeight(80);
    fTranscript = new QTextEdit(this);
    fTranscript->setReadOnly(true);
    // The lists take the focus from a click only: Tab goes between the
    // input line and the buttons, and the window opens on the input line.
    fUsers->setFocusPolicy(Qt::ClickFocus);
    fTranscript->setFocusPolicy(Qt::ClickFocus);
    fInput = new QLineEdit(this);
    fInput->setObjectName("chat input");
    auto* buttons = new QHBoxLayout;
    fStart = new QPushButton("&Start Session", this);
    fControl = new QPushButton("C&ontrol", this);
    fLeave = new QPushButton("&Leave", this);
    for (QPushButton* button : {fStart, fControl, fLeave}) {
        // QDialog would otherwise let Enter in the input line also click one of these buttons.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addWidget(fHost);
    layout->addWidget(fUsers);
    layout->addWidget(fTranscript, 1);
    layout->addWidget(fInput);
    layout->addLayout(buttons);
    fInput->setFocus();
    resize(300, 420);
    connect(fStart, &QPushButton::clicked, this, [this] { OnStartSessionClicked(); });
    connect(fControl, &QPushButton::clicked, this, [this] {
        if (GetChat() != nullptr) GetChat()->RequestControl();
    });
    // Leave takes the same path as the window's own close button, through closeEvent.
    connect(fLeave, &QPushButton::clicked, this, [this] { close(); });
    connect(fInput, &QLineEdit::returnPressed, this, [this] { accept(); });
}

void QPCollabChatDialog::Open(bool isGuest, const std::string& host, const std::string& port) {
    fHost->setText(QPToQString("Host: " + host + ":" + port));
    fStart->setVisible(!isGuest);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Places the window at the top right, 5 pixels in. With a work area whose right edge is
        // 1919 and a width of 300, x is 1919 - 5 - 300 = 1614.
        move(area.right() - 5 - frameGeometry().width(), area.top());
    }
    UpdateButtons();
    show();
}

void QPCollabChatDialog::AddText(const std::string& text) {
    // insertPlainText writes at the cursor, which a click may have moved, so the cursor goes to
    // the end first. Plain text keeps markup in a message literal.
    fTranscript->moveCursor(QTextCursor::End);
    fTranscript->insertPlainText(QPToQString(text + "\n"));
    fTranscript->verticalScrollBar()->setValue(fTranscript->verticalScrollBar()->maximum());
}

std::string QPCollabChatDialog::GetInputText() { return QPFromQString(fInput->text()); }

void QPCollabChatDialog::Disable() { setEnabled(false); }

void QPCollabChatDialog::ShowUsers(const QMCollabParticipants& participants) {
    std::string text;
    for (const auto& [name, holds] : participants)
        text += QMCollabCutText(name, kQMCollabMostShownName) + (holds ? "*" : "") + "\n";
    fUsers->setPlainText(QPToQString(text));
}

void QPCollabChatDialog::UpdateButtons() {
    QMCollabChatController* chat = GetChat();
    // Without a controller the session counts as not started, which leaves Start enabled and
    // Control disabled.
    const bool started = chat != nullptr && chat->IsSessionStarted();
    fStart->setEnabled(!started);
    fControl->setEnabled(started && chat != nullptr && !chat->HasControl());
}

void QPCollabChatDialog::Close() {
    // Set before hiding and never reset: from now on closeEvent accepts instead of asking to leave
    // again.
    fClosing = true;
    hide();
}

QString QPCollabChatDialog::TranscriptText() const { return fTranscript->toPlainText(); }
QString QPCollabChatDialog::ParticipantsText() const { return fUsers->toPlainText(); }

// Enter sends the input line; it appears when the session relays it back.
void QPCollabChatDialog::accept() {
    const std::string text = GetInputText();
    // With no controller the typed text stays in the input line, since it is cleared only when it
    // can be sent.
    if (text.empty() || GetChat() == nullptr) return;
    fInput->clear();
    GetChat()->SendChat(text);
}

// Escape arrives here. The base version would hide the window without asking to leave, so it is
// sent through closeEvent instead.
void QPCollabChatDialog::reject() { close(); }

void QPCollabChatDialog::closeEvent(QCloseEvent* event) {
    if (fClosing) {
        event->accept();
        return;
    }
    // Leaving ends the session, which hides this window.
    event->ignore();
    OnCloseClicked();
}
