#pragma once

// A text that behaves as a web link: blue and underlined, teal while the
// pointer is over it, purple once it has been opened. A click opens its
// address (its own text when none was set) through the program's launcher;
// when that fails the computer beeps and the link stays unvisited. A label
// showing a picture keeps its usual colours.

#include <QLabel>
#include <string>

class QPStaticLink : public QLabel {
public:
    explicit QPStaticLink(const QString& text = {}, QWidget* parent = nullptr);

    void SetAddress(const std::string& address) { fAddress = address; }
    const std::string& GetAddress() const { return fAddress; }
    bool IsVisited() const { return fVisited; }
    // The colour the text is drawn in now.
    QColor TextColour() const;

    static QColor LinkColour() { return QColor(0, 0, 255); }
    static QColor VisitedColour() { return QColor(128, 0, 128); }
    static QColor HoverColour() { return QColor(0, 128, 128); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Open();
    void ShowColour();

    std::string fAddress;
    bool fVisited = false;
    bool fHover = false;
};
