// Small helpers the settings pages share; private to this folder.
#pragma once

#include "foundation/settings/apliparams.h"
#include "shell/settings/settingsrules.h"
#include "shell_ui/controls/spinfloatedit.h"

#include <QFont>
#include <QString>
#include <QToolButton>

namespace orv::settingspages {

// Literals are read as UTF-8, so Polish captions keep their letters; parameter keys pass through
// here too.
inline QString str(const char* s) { return QString::fromUtf8(s); }

inline QToolButton* toggle(const QString& text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setCheckable(true);
    QFont f = b->font();
    f.setBold(text == QLatin1String("B"));
    f.setItalic(text == QLatin1String("I"));
    b->setFont(f);
    return b;
}

inline TSpinFloatEdit* percentEdit(QWidget* parent)
{
    auto* e = new TSpinFloatEdit(parent);
    e->SetMin(kMinOtherScale);
    e->SetMax(kMaxOtherScale);
    e->SetDecimal(1);
    e->SetSuffix(QStringLiteral(" %"));
    return e;
}

// An invalid QVariant converts to false, 0 or 0.0, so through these three a caller cannot tell an
// absent value from a stored zero.
inline bool boolParam(const TApliParams& p, const char* key) { return p.GetParam(str(key)).toBool(); }
inline int intParam(const TApliParams& p, const char* key) { return p.GetParam(str(key)).toInt(); }
inline double numParam(const TApliParams& p, const char* key) { return p.GetParam(str(key)).toDouble(); }

} // namespace orv::settingspages
