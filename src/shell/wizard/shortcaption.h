#pragma once
// The short caption the wizard gives a document of a new set, worked out
// from its alias and its main documents' aliases.

namespace orv {

class TFormulData;

// "PIT/O podatnika nr 2 do: PIT-37" and the like, set as the document's
// user short caption and kept as its clipboard value "ShortUserCaption".
// Nothing for null.
void SetDocumentShortCaption(TFormulData* data, bool taxpayerIsHusband, bool spouseUnknown);

} // namespace orv
