/*
 * Registers the duration aliases with Qt's meta-type system under their fully qualified names.
 */
#include "shared/durations.h"

namespace shared
{

void registerDurationMetaTypes()
{
    qRegisterMetaType<TMilliseconds>("::shared::TMilliseconds");
    qRegisterMetaType<TMicroseconds>("::shared::TMicroseconds");
    qRegisterMetaType<TSeconds>("::shared::TSeconds");
}

} // namespace shared
