/*
 * Holds one character's level, name, world text and route flag as constant Qt properties that the
 * QML character list reads by name.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace quelm::gamewindow
{

// One row of the character list as the document shows it.
class TCharacterInformationModelData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint level READ level CONSTANT)
    Q_PROPERTY(QString characterName READ characterName CONSTANT)
    Q_PROPERTY(QString world READ world CONSTANT)
    Q_PROPERTY(bool enableDosProtection READ enableDosProtection CONSTANT)

public:
    TCharacterInformationModelData(const QString& Text, uint Level, const QString& CharacterName,
                                   const QString& World, bool EnableDosProtection);

    // All the properties are CONSTANT and have no notify signal, so a changed character list is
    // shown by replacing these objects, never by changing one.
    uint level() const { return m_Level; }
    QString characterName() const { return m_CharacterName; }
    QString world() const { return m_World; }
    bool enableDosProtection() const { return m_EnableDosProtection; }

private:
    QString m_Text;
    uint m_Level;
    QString m_CharacterName;
    QString m_World;
    bool m_EnableDosProtection;
};

} // namespace quelm::gamewindow
