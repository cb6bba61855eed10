// The page "О программе": the program's name and version, a line about it,
// the link to its web page and the choice of the interface language.
#pragma once

#include <QLabel>
#include <QWidget>

// A line of text that acts as a link: bold, underlined, in the highlight
// colour, with a hand cursor; clicked by the mouse or by Enter or Space.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class AboutPage : public QWidget {
    Q_OBJECT
public:
    explicit AboutPage(const QString& version, QWidget* parent = nullptr);
signals:
    // The link to the program's web page was clicked.
    void linkClicked();
};
