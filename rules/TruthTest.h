#pragma once
// Whether the latest play was what its statement said.

namespace GMethod {

// The latest play is true when its last `count` cards of the pile all have
// rank key `rank` (a count below 1 is true).
bool IsPlayTrue(int rank, int count);

}  // namespace GMethod
