#pragma once
// The head of a selection's or calculation's record: what the selection state and the
// calculation input put at its start.

namespace zelt {

class TRecord;
struct CalcInput;
struct TSelectionState;

// The program, the mode, the ejector filters and the valve step's requirements of the selection
// state, every CalcInput entry, and the figures of the job's checks.
void PutRecordHead(TRecord& record, bool selectMode, const TSelectionState& state,
                   const CalcInput& input);

}  // namespace zelt
