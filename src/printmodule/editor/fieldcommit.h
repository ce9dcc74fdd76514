#pragma once
// What the documents editor writes into a field when the user ends typing
// on the page: numbers cleaned of blanks and thousands marks and read by
// their decimal mark, dates by the field's format, texts as typed.
#include <QString>

namespace orv::afi2 {
class TAFI2CustomFieldData;
}

namespace orv::print {

struct TCommitOptions {
    // Numbers are typed with the system's decimal mark, not the field's.
    bool EditingSystemSettings = false;
    // The number was typed in the plain box for formulas: the text is kept.
    bool PlainEdit = false;
};

// A number or date that cannot be read does not stop the typing: the field
// gets 0 (an empty date) and the reason (Polish) as its error, and the
// typed text stays as its formula, so the editor opens on it again.
void CommitFieldText(afi2::TAFI2CustomFieldData& field, const QString& text, const TCommitOptions& options = {});

} // namespace orv::print
