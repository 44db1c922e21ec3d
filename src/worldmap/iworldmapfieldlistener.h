#pragma once

namespace quelm::worldmap
{

class TWorldMapField;

// Hears of every change of a field's stack, called directly by the field: a map message changes
// hundreds of fields, and a queued or looked-up signal per field costs more than the change.
class IWorldMapFieldListener
{
public:
    virtual ~IWorldMapFieldListener() = default;
    virtual void fieldHasChanged(const TWorldMapField& Field) = 0;
};

} // namespace quelm::worldmap
