/*
 * Builds one read-only row object for the character list, with its parent left empty, so the
 * controller that creates it must delete it.
 */
#include "gamewindow/characterinformationmodeldata.h"

namespace quelm::gamewindow
{

TCharacterInformationModelData::TCharacterInformationModelData(const QString& Text, uint Level,
                                                               const QString& CharacterName,
                                                               const QString& World, bool EnableDosProtection)
    : QObject(nullptr), m_Text(Text), m_Level(Level), m_CharacterName(CharacterName), m_World(World),
      m_EnableDosProtection(EnableDosProtection)
{
}

} // namespace quelm::gamewindow
