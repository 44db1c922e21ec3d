#pragma once

namespace quelm::renderer
{

// The environment variable read as a decimal integer; 512 when it is unset or not a number.
int environmentIntOrDefault(const char* VariableName);

} // namespace quelm::renderer
