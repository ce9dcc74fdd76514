#pragma once
// Small pieces shared by the print window's files: a label for a control and the main button's captions.
#include <QLabel>

namespace orv::print::windowparts {

inline QLabel* label(const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

inline const char* const kActionCaptions[] = {"Wykonaj..", "Twórz PDF", "Wyślij PDF"};

} // namespace orv::print::windowparts
