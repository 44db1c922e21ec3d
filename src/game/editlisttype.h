#pragma once

#include <QtGlobal>

namespace quelm::game
{

// The same numbers as the list type of the edit-list messages in both directions.
enum EEditListType : qint32
{
    EDIT_LIST_TYPE_0 = 0,
    EDIT_LIST_TYPE_1 = 1,
    EDIT_LIST_TYPE_2 = 2,
    EDIT_LIST_TYPE_3 = 3,
};

} // namespace quelm::game
