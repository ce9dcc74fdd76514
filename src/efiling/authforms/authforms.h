#pragma once
// The forms in which a declaration authorised with the taxpayer's data is
// sent: for the older gateway the authorising block put back into the
// declaration, for the newer service's collective documents the
// declaration zipped inside an envelope with its MD5 digest.
#include "efiling/soap/signaturetype.h"

#include <QByteArray>
#include <QStringList>

namespace orv {

struct TGatewaySettings;

// The block names of a kind, its field names (prefixed as in the block).
QString AuthBlockName(TSignatureType kind);
QStringList AuthFieldNames(TSignatureType kind);

// Builds the data to send from the declaration without its block and the
// block's values ("podp:PESEL=…" lines). False when the declaration has no
// place for the block or the kind has no form.
bool BuildAuthorisedForm(TSignatureType kind, const QByteArray& declaration, const QStringList& sigData,
                         const TGatewaySettings& settings, QByteArray& out);

// "1234.5" as "1234.50"; empty as "0"; text that is no number unchanged.
QString NormaliseKwota(const QString& value);

} // namespace orv
