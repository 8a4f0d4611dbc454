#pragma once

// Command objects of the formatting menus that carry one chosen value (a
// font, a size, a colour, a number of blank lines, a zoom) and apply it to
// a text through its command handler, and the command the factories answer
// for identifiers they do not know.

#include <cstdint>
#include <string>

#include "QMColor.h"
#include "QMCommandImp.h"
#include "QMTxCmdHandler.h"

class QMTextInterface;
class QMTxText;

class QMTxCommand : public QMCommandImp {
public:
    // The text when the interface is an engine text; otherwise none, and
    // the command does nothing.
    explicit QMTxCommand(QMTextInterface* text);

protected:
    QMTxText* GetText() const { return fText; }
    QMTxCmdHandler& Handler() { return fHandler; }

private:
    QMTxText* fText;
    QMTxCmdHandler fHandler;
};

class QMFontMenuCommand : public QMTxCommand {
public:
    QMFontMenuCommand(QMTextInterface* text, std::string name) : QMTxCommand(text), fName(std::move(name)) {}
    bool Execute() override;
    bool UpdateCommandUI(QMCommandUIObject& item) override;

private:
    std::string fName;
};

class QMFontSizeMenuCommand : public QMTxCommand {
public:
    QMFontSizeMenuCommand(QMTextInterface* text, std::string size) : QMTxCommand(text), fSize(std::move(size)) {}
    bool Execute() override;
    bool UpdateCommandUI(QMCommandUIObject& item) override;

private:
    std::string fSize;
};

class QMColorMenuCommand : public QMTxCommand {
public:
    QMColorMenuCommand(QMTextInterface* text, const QMColor& color) : QMTxCommand(text), fColor(color) {}
    bool Execute() override;
    bool UpdateCommandUI(QMCommandUIObject& item) override;

private:
    QMColor fColor;
};

class QMHiliteColorMenuCommand : public QMTxCommand {
public:
    QMHiliteColorMenuCommand(QMTextInterface* text, const QMColor& color) : QMTxCommand(text), fColor(color) {}
    bool Execute() override;
    bool UpdateCommandUI(QMCommandUIObject& item) override;

private:
    QMColor fColor;
};

class QMSpaceBeforeMenuCommand : public QMTxCommand {
public:
    QMSpaceBeforeMenuCommand(QMTextInterface* text, int32_t lines) : QMTxCommand(text), fLines(lines) {}
    bool Execute() override;
    bool UpdateCommandUI(QMCommandUIObject& item) override;

private:
    int32_t fLines;
};

// Zooms the text of a pane. A percentage of 0 or below is refused.
class QMScalingMenuCommand : public QMCommandImp {
public:
    // `window` is the sender of "Appearance Changed" (the pane's window).
    QMScalingMenuCommand(QMTextInterface* text, const void* window, int32_t percent)
        : fText(text), fWindow(window), fPercent(percent) {}
    bool Execute() override;
    bool UpdateCommandUI(QMCommandUIObject& item) override;

    // The zoom items of the View menu: identifier and percentage.
    static int32_t PercentOfCommand(int32_t commandID);

private:
    QMTextInterface* fText;
    const void* fWindow;
    int32_t fPercent;
};

class QMNotHandledCommand : public QMCommandImp {
public:
    std::string GetName() const { return "not handled"; }
    int32_t GetID() const { return QMTxCommandID::kNotHandled; }
};
