#pragma once
// Where Tab (or Shift+Tab) goes from the box being edited: the next box of
// the document's Tab queue that is a Tab stop and can be edited, passing
// over computed boxes without a severe error, stepping over the sub-fields
// of the box left and into the first typed sub-field of a computed box.
// The walk is bounded: no box is visited twice in one step, so a form
// whose reachable boxes are all computed ends the step after one round.
#include <QVector>

namespace orv {

class TFormulData;
class TFormulField;

// The next box from `from` in Tab order (wrapping around), none of
// `visited` (each box found is added); with skipSubFields the sub-fields of
// `from` are passed over. Null when nothing is left.
TFormulField* NextTabField(const TFormulData& doc, const TFormulField* from, bool skipSubFields, bool backward,
                           QVector<TFormulField*>& visited);

// The box the editor moves to from `edited`; null when there is none (the
// editor closes). tabResult: computed boxes are Tab stops too.
TFormulField* TabStepTarget(const TFormulData& doc, TFormulField* edited, bool backward, bool tabResult);

} // namespace orv
