#pragma once

// Tools > Assign Voices: who reads what when the script is read aloud. One
// modal sheet of three pages over copies of the script's lists, written
// back together only on OK:
//
//   Characters  the actor that reads each character
//   Narrator    the actor that reads everything else, and which element
//               types it reads
//   Actors      the actors themselves: name, voice, speed and pitch
//
// Each page's Preview speaks "Hello, this is <actor>" in the actor's
// voice. With no actor, Preview (and on the Actors page Delete) is greyed.

#include <QDialog>
#include <QWidget>

#include <functional>
#include <vector>

#include "QMActor.h"
#include "QMCharacter.h"
#include "QMElement.h"
#include "QMVoicePrefs.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTabWidget;
class QMSPText;

// The Characters page: the characters (in capitals) and the actor that
// reads the one chosen, over the sheet's copies. Choosing an actor gives it
// to the character at once; Preview speaks in the chosen actor's voice.
class QPEditVoices : public QWidget {
public:
    using Preview = std::function<void(const QMActor&)>;

    QPEditVoices(std::vector<QMCharacter>& characters, const std::vector<QMActor>& actors, Preview preview);

    // The page comes to the front: the actors as the Actors page left
    // them, the chosen character's actor selected.
    void Shown();

    QListWidget* CharacterList() const { return fCharacterList; }
    QListWidget* ActorList() const { return fActorList; }
    QPushButton* PreviewButton() const { return fPreview; }

private:
    void CharacterChosen();
    void ActorChosen();

    std::vector<QMCharacter>& fCharacters;
    const std::vector<QMActor>& fActors;
    Preview fPreviewActor;
    QListWidget* fCharacterList = nullptr;
    QListWidget* fActorList = nullptr;
    QPushButton* fPreview = nullptr;
};

class QPEditCharacterVoicesSheet : public QDialog {
public:
    QPEditCharacterVoicesSheet(QMSPText& text, QWidget* parent = nullptr);

    // The edited copies.
    const std::vector<QMCharacter>& GetCharacters() const { return fCharacters; }
    const std::vector<QMActor>& GetActors() const { return fActors; }
    const QMVoicePrefs& GetPrefs() const { return fPrefs; }
    // Replaces the script's characters, actors and voice settings by the
    // copies.
    void ApplyTo(QMSPText& text) const;

    // The controls, for the writer's keys and for tests.
    QTabWidget* Pages() const { return fPages; }
    QPEditVoices* CharactersPage() const { return fCharactersPage; }
    QListWidget* CharacterList() const { return fCharactersPage->CharacterList(); }
    QListWidget* CharacterActorList() const { return fCharactersPage->ActorList(); }
    QListWidget* NarratorActorList() const { return fNarratorActors; }
    QListWidget* NarratorReads() const { return fNarratorReads; }
    QListWidget* ActorList() const { return fActorList; }
    QComboBox* VoiceCombo() const { return fVoice; }
    QLineEdit* ActorName() const { return fName; }
    QSlider* SpeedSlider() const { return fSpeed; }
    QSlider* PitchSlider() const { return fPitch; }
    QPushButton* NewActorButton() const { return fNew; }
    QPushButton* DeleteActorButton() const { return fDelete; }
    QPushButton* ActorPreviewButton() const { return fActorPreview; }
    QPushButton* CharacterPreviewButton() const { return fCharactersPage->PreviewButton(); }
    QPushButton* NarratorPreviewButton() const { return fNarratorPreview; }

    // What Preview on the Actors page says and with which voice.
    QMVoiceSpec VoiceFromControls() const;

    void done(int result) override;

private:
    QWidget* MakeNarratorPage();
    QWidget* MakeActorsPage();
    void PageShown(int index);
    void FillActorNames(QListWidget& list) const;

    void ActorChosen();
    void StoreActorControls();
    void RefreshActorControls();
    void NewActor();
    void DeleteActor();
    void SaveNarrator();
    void Preview(const QMActor& actor, const QMVoiceSpec& voice) const;

    std::vector<QMElement> fElements;
    std::vector<QMCharacter> fCharacters;
    std::vector<QMActor> fActors;
    QMVoicePrefs fPrefs;
    bool fLoading = false;
    int fActor = -1;

    QTabWidget* fPages = nullptr;
    QPEditVoices* fCharactersPage = nullptr;
    QListWidget* fNarratorActors = nullptr;
    QListWidget* fNarratorReads = nullptr;
    QPushButton* fNarratorPreview = nullptr;
    QListWidget* fActorList = nullptr;
    QComboBox* fVoice = nullptr;
    QLineEdit* fName = nullptr;
    QSlider* fSpeed = nullptr;
    QSlider* fPitch = nullptr;
    QPushButton* fActorPreview = nullptr;
    QPushButton* fNew = nullptr;
    QPushButton* fDelete = nullptr;
};

// Runs the sheet on the script; true after OK (the changes are applied).
bool QPRunCharacterVoicesSheet(QMSPText& text, QWidget* parent);
