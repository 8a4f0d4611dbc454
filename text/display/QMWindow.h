#pragma once

// The core's handle on the window that shows a document. The platform's
// document frame implements it; QMNullWindow stands in for documents
// without a window. Streaming a window stores its placement.

#include <cstdint>
#include <string>

#include "QMRect.h"
#include "QMStreamObject.h"
#include "QMWindowState.h"

class QMWindow : public QMStreamObject {
public:
    // Takes the next number of the program-wide window counter (from 1).
    QMWindow();
    QMWindow(const QMWindow&) = delete;
    QMWindow& operator=(const QMWindow&) = delete;

    // A placement record, then ApplyState with it.
    void Read(QMIStream& in) override;
    // GetState as a placement record.
    void Write(QMOStream& out) const override;

    virtual QMRect GetRect() const = 0;
    virtual void SetRect(const QMRect& rect) = 0;
    virtual QMRect GetContentRect() const = 0;
    virtual void Activate() = 0;
    virtual void Update() = 0;
    virtual bool IsOpen() const = 0;
    virtual std::string GetTitle() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual QMWindowState GetState() const = 0;
    virtual int32_t GetShowState() const = 0;
    virtual void SetShowState(int32_t showState) = 0;
    // Moves and shows the window as the state says; a state without a
    // placement (show state 3) changes nothing.
    virtual void ApplyState(const QMWindowState& state);
    virtual QMWindowState MakeDefaultState() const { return QMWindowState(); }

    int32_t GetID() const { return fID; }

private:
    int32_t fID;
};

// The window of a document that has none: empty answers, no effects.
class QMNullWindow : public QMWindow {
public:
    QMRect GetRect() const override { return QMRect(); }
    void SetRect(const QMRect&) override {}
    QMRect GetContentRect() const override { return QMRect(); }
    void Activate() override {}
    void Update() override {}
    bool IsOpen() const override { return false; }
    std::string GetTitle() const override { return std::string(); }
    void SetTitle(const std::string&) override {}
    QMWindowState GetState() const override { return MakeDefaultState(); }
    int32_t GetShowState() const override { return kQMShowNoPlacement; }
    void SetShowState(int32_t) override {}
};
