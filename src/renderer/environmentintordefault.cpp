#include "renderer/environmentintordefault.h"

#include <QtGlobal>

namespace quelm::renderer
{

int environmentIntOrDefault(const char* VariableName)
{
    bool Ok = false;
    const int Value = qEnvironmentVariableIntValue(VariableName, &Ok);
    return Ok ? Value : 512;
}

} // namespace quelm::renderer
