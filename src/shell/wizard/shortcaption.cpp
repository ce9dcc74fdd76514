/*
 * Builds a document's short caption by captioning its main documents first and passing their
 * joined names into the caption of the document itself.
 */
#include "shell/wizard/shortcaption.h"

#include "formmodel/document/formuldata.h"
#include "formmodel/rules/aliascaptions.h"

#include <QStringList>

namespace orv {

void SetDocumentShortCaption(TFormulData* data, bool taxpayerIsHusband, bool spouseUnknown)
{
    if (!data)
        return;
    QStringList mains;
    for (const TFormulData* m : data->MainDatas()) {
        QString c = AliasCaption(m->AliasSymbol(), QString(), spouseUnknown, taxpayerIsHusband);
        // A main without an alias caption lends its own short caption; equal captions are joined
        // once.
        if (c.isEmpty())
            c = m->GetShortCaption(true);
        if (!mains.contains(c))
            mains << c;
    }
    const QString caption =
        AliasCaption(data->AliasSymbol(), mains.join(QStringLiteral(", ")), spouseUnknown, taxpayerIsHusband);
    data->UserShortCaption = caption;
    data->SetClipboard(QStringLiteral("ShortUserCaption"), caption);
}

} // namespace orv
