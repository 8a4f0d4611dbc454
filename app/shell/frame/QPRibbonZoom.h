#pragma once

// The zoom controls that the status bar carries while the ribbon shows:
// the view shortcuts (Page View, Outline View, Index Card View), a slider
// from 50% to 300% in steps of 10, the zoom as a label, and the zoom
// picker (75% to 300% and "Page Width", or a typed zoom). Slider and
// picker zoom the active script window and give it the keys back; the
// zoom is kept for the next start ("Settings"/"ZoomPickerValue": the
// number alone from the slider, with "%" from the picker). Without a
// script window the picker and slider are greyed and show the kept zoom
// (100% when none is kept).

#include <QWidget>

#include <cstdint>
#include <functional>

#include "QPCommandButtons.h"

class QComboBox;
class QLabel;
class QSlider;

class QPRibbonZoom : public QWidget {
public:
    static constexpr int32_t kSlider = 61607;
    static constexpr int32_t kPicker = 61614;

    QPRibbonZoom(std::function<void(int32_t)> run, QPCommandUpdate update, QWidget* parent = nullptr);

    QSlider& Slider() const { return *fSlider; }
    QLabel& Label() const { return *fLabel; }
    QComboBox& Picker() const { return *fPicker; }

    // The controls from the active script window (or the kept zoom), and
    // the view shortcuts from the route.
    void Refresh();

private:
    void ApplySlider(int position);
    void ApplyPicker(const QString& typed);
    void Show(const QString& text);

    QPCommandUpdate fUpdate;
    QSlider* fSlider = nullptr;
    QLabel* fLabel = nullptr;
    QComboBox* fPicker = nullptr;
};
