/*
 * Gives read access to the name tables of the option enumerations, one accessor per enumeration,
 * each returning a reference to a shared table rather than a copy.
 */
#pragma once

#include "config/enumerationnametable.h"

namespace quelm::config::optionnames
{

const TEnumerationNameTable& useTypes();
const TEnumerationNameTable& npcTradeSortFields();
const TEnumerationNameTable& skills();
const TEnumerationNameTable& vipSortKeys();
const TEnumerationNameTable& battleListSortKeys();
const TEnumerationNameTable& sidebarWidgets();
const TEnumerationNameTable& sidebarPanels();

} // namespace quelm::config::optionnames
