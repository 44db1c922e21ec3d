#include "appearances/objectappearanceinstance.h"

#include "appearances/cumulativeobjectappearanceinstance.h"
#include "appearances/hangableobjectappearanceinstance.h"
#include "appearances/liquidobjectappearanceinstance.h"
#include "appearances/patternobjectappearanceinstance.h"

#include <typeinfo>

namespace quelm::appearances
{

bool TObjectAppearanceInstance::isPlainObject(const TAppearanceInstance& Instance)
{
    // The map's most common classes first: a type_info that differs may cost a name comparison.
    const std::type_info& Type = typeid(Instance);
    return Type == typeid(TPatternObjectAppearanceInstance) ||
           Type == typeid(TCumulativeObjectAppearanceInstance) || Type == typeid(TObjectAppearanceInstance) ||
           Type == typeid(TLiquidObjectAppearanceInstance) ||
           Type == typeid(THangableObjectAppearanceInstance);
}

} // namespace quelm::appearances
