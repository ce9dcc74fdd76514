#pragma once
// What the documents editor writes into a field when the user ends typing
// on the page: numbers cleaned of blanks and thousands marks and read by
// their own decimal mark, dates by the field's format, texts as typed.
#include <QString>

namespace orv::afi2 {
class TAFI2CustomFieldData;
}

namespace orv::print {

// False, with the field and its value unchanged and the reason in *error
// (Polish), for a text the field cannot take (a lone sign in a number
// field among them); the editor then stays open.
bool CommitFieldText(afi2::TAFI2CustomFieldData& field, const QString& text, QString* error);

} // namespace orv::print
