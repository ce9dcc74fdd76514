#pragma once
// TSpinFloatEdit: a numeric edit with a plus/minus button, a fixed number
// of decimals, thousand separators while it has no focus, and a fixed
// prefix and suffix around the number. Keys that would break the number
// are refused with a beep; the value never leaves what the text shows.
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <stdexcept>

namespace orv {

// The number part did not convert; what() is the Polish message.
class TSpinConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The number part of the text to a value: blanks and the thousand separator
// skipped, one leading sign, one decimal separator; empty is 0.
double SpinTextToValue(const QString& numberPart, QChar decimalSeparator, QChar thousandSeparator);

enum class TSpinButtonAlign { sba_Left, sba_Right };
enum class TSpinButtonPressState { sbps_None, sbps_Plus, sbps_PlusPressed, sbps_Minus, sbps_MinusPressed };

class TSpinFloatEdit;

class TSFEEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TSFEEdit(TSpinFloatEdit* owner);
    // The control is going away: the edit stops calling it.
    void Detach() { m_owner = nullptr; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    TSpinFloatEdit* m_owner;
};

class TSFEButton : public QWidget {
    Q_OBJECT
public:
    explicit TSFEButton(TSpinFloatEdit* owner);
    QRect FPlusRect, FMinusRect;
    bool FVerticalAlign = false;
    bool FPressOut = false;
    void Layout();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TSpinFloatEdit* m_owner;
};

class TSpinFloatEdit : public QWidget {
    Q_OBJECT
public:
    explicit TSpinFloatEdit(QWidget* parent = nullptr);
    ~TSpinFloatEdit() override;

    double Value() const { return FValue; }
    void SetValue(double v);
    double Increment = 1;
    double MaxIncrement = 5;
    double Min() const { return FMin; }
    void SetMin(double v);
    double Max() const { return FMax; }
    void SetMax(double v);
    int Decimal() const { return FDecimal; }
    void SetDecimal(int d);
    bool ThousandSep() const { return FThousandSep; }
    void SetThousandSep(bool on);
    QString Prefix() const { return FPrefix; }
    void SetPrefix(const QString& s);
    QString Suffix() const { return FSuffix; }
    void SetSuffix(const QString& s);
    int RepeatStartTime = 500;
    int RepeatTime = 100;
    TSpinButtonAlign ButtonAlign() const { return FButtonAlign; }
    void SetButtonAlign(TSpinButtonAlign a);
    int ButtonMinHeight = 7;
    bool AutoSize = true;
    bool AutoSelect = true;
    bool ReadOnly() const { return FEdit->isReadOnly(); }
    void SetReadOnly(bool on) { FEdit->setReadOnly(on); }
    // The separators of the number (the program's Polish defaults).
    QChar DecimalSeparator;
    QChar ThousandSeparator;

    void DoIncrement(double delta);
    void CutToClipboard();
    void PasteFromClipboard();
    void SetFocus() { FEdit->setFocus(); }
    QLineEdit* Edit() const { return FEdit; }
    TSFEButton* Button() const { return FButton; }
    TSpinButtonPressState PressState() const { return FPressState; }
    QString Text() const { return FEdit->text(); }

    std::function<void()> OnChange;

protected:
    virtual void Change();
    void resizeEvent(QResizeEvent*) override;

public:
    // With AutoSize the height of the inner edit (EditAutoHeight).
    QSize sizeHint() const override;
    void changeEvent(QEvent* e) override;

private:
    friend class TSFEEdit;
    friend class TSFEButton;
    QString formatted() const;
    void rewrite();
    QString numberPart(const QString& text) const;
    void shrinkSelection();
    bool keyPress(QKeyEvent* e);
    void startPress(TSpinButtonPressState s);
    void timerStep();
    double bounded(double v, double delta) const;

    TSFEEdit* FEdit;
    TSFEButton* FButton;
    QTimer FTimer;
    double FValue = 0;
    double FMin = 0, FMax = 0;
    int FDecimal = 2;
    bool FThousandSep = false;
    QString FPrefix, FSuffix;
    TSpinButtonAlign FButtonAlign = TSpinButtonAlign::sba_Right;
    TSpinButtonPressState FPressState = TSpinButtonPressState::sbps_None;
    int FIntChngCnt = 0;
};

} // namespace orv
