#pragma once
// Two small controls of the forms: TAdvLineWidget (named apart from the
// page view's drawn TAdvLine, one class name a program), a straight line drawn
// horizontally, vertically or diagonally, solid or dotted; TORVHTLabel, a
// label of light HTML markup whose web and mail links the desktop opens.
#include <QLabel>
#include <QVector>
#include <QWidget>

#include <functional>

namespace orv {

// The height an edit takes from its font: the text height plus, with the
// modern control look, 8 (3-D) or 6 border widths, else 4 border widths and
// a quarter of the smaller of the system's and the control's text heights.
int EditAutoHeight(int textHeight, int systemTextHeight, bool newStyleControls = true, bool ctl3D = true,
                   int borderWidth = 1);
// The edit height for a font, on this platform's look.
int EditAutoHeight(const QFont& font);

// The pixels of a line from a to b, one per step along the longer axis.
QVector<QPoint> LinePoints(QPoint a, QPoint b);

class TAdvLineWidget : public QWidget {
    Q_OBJECT
public:
    explicit TAdvLineWidget(QWidget* parent = nullptr);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& c);
    bool Odbicie() const { return FOdbicie; }
    void SetOdbicie(bool on);
    int PenWidth = 1;
    Qt::PenStyle PenStyle = Qt::SolidLine;
    unsigned PenStyleEx = 0;
    // The line's two ends for the current size and pen.
    QPair<QPoint, QPoint> Ends() const;
    // The dots of a wide patterned line, empty when it is drawn with the pen.
    QVector<QPoint> Dots() const;
    // Scaling the control (a form scaled by m/d) scales the pen with it.
    void ScaleBy(int m, int d);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor FColor = Qt::black;
    bool FOdbicie = false;
};

// The markup of the program's labels in Qt's rich text: colours given as
// "$BBGGRR" become "#RRGGBB", line breaks "<br>".
QString HTLabelToRichText(const QString& text);

class TORVHTLabel : public QLabel {
    Q_OBJECT
public:
    explicit TORVHTLabel(const QString& text = QString(), QWidget* parent = nullptr);
    void SetHTText(const QString& text);
    bool FIsHyperLink = false;
    // Every clicked link, after a web or mail link was handed to the desktop.
    std::function<void(const QString& link)> OnHyperLinkClick;
    std::function<void()> OnMouseEnter, OnMouseLeave;

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void linkClicked(const QString& link);
};

} // namespace orv
