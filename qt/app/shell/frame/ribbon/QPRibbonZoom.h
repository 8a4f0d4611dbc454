#pragma once

// The pieces that the status bar carries while the ribbon shows: the
// progress of a long run (a bar that shows while one goes on, left of the
// rest), the view shortcuts (Page View, Outline View, Index Card View), a slider
// from 50% to 300% in steps of 10, the zoom as a label, and the zoom
// picker (75% to 300% and "Page Width", or a typed zoom). Slider and
// picker zoom the active script window and give it the keys back; the
// zoom is kept for the next start ("Settings"/"ZoomPickerValue": the
// number alone from the slider, with "%" from the picker). Without a
// script window the picker and slider are greyed and show the kept zoom
// (100% when none is kept). When a document closes, the zoom it was shown
// at is kept for the next start and the message pane says "Ready".

#include <QWidget>

#include <cstdint>
#include <functional>

#include "QMObserver.h"
#include "QPCommandButtons.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QSlider;
class QStatusBar;

class QPRibbonZoom : public QWidget, private QMObserver {
public:
    // The progress bar's object name, by which the status bar's progress
    // finds it.
    static constexpr const char* kProgressName = "RibbonProgress";
    static constexpr const char* kReady = "Ready";

    // `ribbonShown` answers whether the ribbon (not the classic view) is
    // in use.
    QPRibbonZoom(std::function<void(int32_t)> run, QPCommandUpdate update, std::function<bool()> ribbonShown,
                 QWidget* parent = nullptr);
    ~QPRibbonZoom() override;

    QSlider& Slider() const { return *fSlider; }
    QLabel& Label() const { return *fLabel; }
    QComboBox& Picker() const { return *fPicker; }
    QProgressBar& Progress() const { return *fProgress; }

    // The controls from the active script window (or the kept zoom), and
    // the view shortcuts from the route.
    void Refresh();
    // The main window is going: no more news of documents, and nothing
    // asked of the window any more (a document window still left in the
    // window area goes after the main window's own part of it).
    void StopFollowing();

private:
    void Notify(const QMNotification& notification) override;
    void OnDocumentClosed();
    QStatusBar* StatusBar() const;
    void ApplySlider(int position);
    void ApplyPicker(const QString& typed);
    void Show(const QString& text);

    QPCommandUpdate fUpdate;
    std::function<bool()> fRibbonShown;
    QProgressBar* fProgress = nullptr;
    QSlider* fSlider = nullptr;
    QLabel* fLabel = nullptr;
    QComboBox* fPicker = nullptr;
    // The zoom of the script window last shown in front, as "150%".
    QString fWindowZoom;
};
