#pragma once
// The strip of small buttons under the box being edited. Which buttons a
// box gets is the host's answer (TToolbarButtons); a click goes back to
// the host through OnButtonClick with the button's number.
#include <QFrame>

#include <cstdint>
#include <functional>
#include <vector>

class QToolButton;

namespace orv {

class TFormulField;

// Button numbers: 1 field function, 2 help, 3 calendar, 4 choice list,
// 5 lock, 6 adding machine, 7 note.
class TToolbarButtons {
public:
    constexpr TToolbarButtons() = default;
    constexpr bool Has(int n) const { return n >= 0 && n < 16 && (m_bits >> n) & 1u; }
    void Add(int n) {
        if (n >= 0 && n < 16)
            m_bits = uint16_t(m_bits | (1u << n));
    }
    bool Empty() const { return m_bits == 0; }
    friend bool operator==(TToolbarButtons, TToolbarButtons) = default;

private:
    uint16_t m_bits = 0;
};

class TFrame_FieldToolbar : public QFrame {
public:
    explicit TFrame_FieldToolbar(QWidget* parent = nullptr);

    TToolbarButtons Buttons() const { return FButtons; }
    void SetButtons(TToolbarButtons b);
    // Lays the buttons of the set out in one row and sizes the bar to them.
    void UpdateFrame();
    QToolButton* Button(int number) const;

    TFormulField* Field = nullptr;
    QWidget* EditControl = nullptr;
    std::function<void(TFrame_FieldToolbar*, int)> OnButtonClick;

private:
    struct TRButton {
        int index;
        QToolButton* Button;
    };
    std::vector<TRButton> ButtonList;
    TToolbarButtons FButtons;
};

} // namespace orv
