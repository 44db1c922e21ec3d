#pragma once

namespace quelm::renderer
{

// The environment variable read as a positive decimal integer; 512 when it is unset, not plain
// decimal digits (no sign, no leading zero, no hex) or not above 0.
int environmentIntOrDefault(const char* pVariableName);

} // namespace quelm::renderer
