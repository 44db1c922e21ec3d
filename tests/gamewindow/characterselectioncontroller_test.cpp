#include "gamewindow/characterselectioncontroller.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

using quelm::authentication::TCharacterData;
using quelm::authentication::TCharacterList;
using quelm::authentication::TWorldData;
using quelm::authentication::TWorldList;
using quelm::gamewindow::TCharacterSelectionController;

namespace
{

TCharacterData character(const QString& Name, int WorldId, bool Tutorial = false)
{
    TCharacterData Character;
    Character.name = Name;
    Character.worldId = WorldId;
    Character.tutorial = Tutorial;
    return Character;
}

TWorldData world(int Id, int Location)
{
    TWorldData World;
    World.id = Id;
    World.name = QStringLiteral("World%1").arg(Id);
    World.protectedAddress = QStringLiteral("protected%1.example.org").arg(Id);
    World.unprotectedAddress = QStringLiteral("unprotected%1.example.org").arg(Id);
    World.port = 7000 + Id;
    World.location = Location;
    return World;
}

class CharacterSelectionControllerTest : public ::testing::Test
{
protected:
    CharacterSelectionControllerTest()
    {
        m_Controller.setCharacterListAndWorlds(
            {character("Eu", 1), character("Bra", 3, true), character("Lost", 9)},
            TWorldList{{1, world(1, 1)}, {3, world(3, 3)}});
    }

    TCharacterSelectionController m_Controller;
};

} // namespace

TEST_F(CharacterSelectionControllerTest, SelectedEntryCarriesTheWorldsAddressPortAndName)
{
    ASSERT_TRUE(m_Controller.selectCharacter(0));
    auto Selected = m_Controller.selectedCharacters();
    ASSERT_EQ(Selected.size(), 1u);
    EXPECT_EQ(Selected[0].characterName, QStringLiteral("Eu"));
    EXPECT_EQ(Selected[0].address, QStringLiteral("protected1.example.org"));
    EXPECT_EQ(Selected[0].port, 7001);
    EXPECT_EQ(Selected[0].worldName, QStringLiteral("World1"));

    // Only worlds of the unprotected-address location follow the option.
    m_Controller.setUseUnprotectedAddress(true);
    EXPECT_EQ(m_Controller.selectedCharacters().at(0).address, QStringLiteral("protected1.example.org"));
    ASSERT_TRUE(m_Controller.selectCharacter(1));
    Selected = m_Controller.selectedCharacters();
    EXPECT_EQ(Selected.at(0).address, QStringLiteral("unprotected3.example.org"));
    EXPECT_TRUE(Selected.at(0).tutorial);
    m_Controller.setUseUnprotectedAddress(false);
    EXPECT_EQ(m_Controller.selectedCharacters().at(0).address, QStringLiteral("protected3.example.org"));
}

TEST_F(CharacterSelectionControllerTest, CharacterOfAnUnknownWorldOrAnIndexOutsideTheListCannotBeChosen)
{
    QSignalSpy Request(&m_Controller, &TCharacterSelectionController::requestCharacterLogin);
    EXPECT_FALSE(m_Controller.selectCharacter(2));
    EXPECT_FALSE(m_Controller.selectCharacter(3));
    EXPECT_FALSE(m_Controller.selectCharacter(-1));
    EXPECT_TRUE(m_Controller.selectedCharacters().empty());
    m_Controller.requestLoginOfSelectedCharacter();
    m_Controller.loginCharacterDirectly(QStringLiteral("Lost"));
    EXPECT_EQ(Request.count(), 0);

    m_Controller.loginCharacterDirectly(QStringLiteral("Bra"));
    EXPECT_EQ(Request.count(), 1);
    EXPECT_EQ(m_Controller.selectedCharacters().at(0).characterName, QStringLiteral("Bra"));

    // A new list drops the old choice.
    m_Controller.setCharacterListAndWorlds({character("Other", 1)}, TWorldList{{1, world(1, 1)}});
    EXPECT_TRUE(m_Controller.selectedCharacters().empty());
}

TEST_F(CharacterSelectionControllerTest, RemembersTheLastCharacterOnlyWhenItChanges)
{
    QSignalSpy Changed(&m_Controller, &TCharacterSelectionController::characterListChanged);
    m_Controller.setLastSelectedCharacterName(QStringLiteral("Bra"));
    m_Controller.setLastSelectedCharacterName(QStringLiteral("Bra"));
    EXPECT_EQ(Changed.count(), 1);
    EXPECT_EQ(m_Controller.lastSelectedIndex(), 1);
    m_Controller.setLastSelectedCharacterName(QString());
    EXPECT_EQ(Changed.count(), 2);
    EXPECT_EQ(m_Controller.lastSelectedIndex(), -1);
}

TEST_F(CharacterSelectionControllerTest, ClearsTheTutorialMarkOfANamedCharacter)
{
    m_Controller.clearTutorialFlag(QStringLiteral("Bra"));
    EXPECT_FALSE(m_Controller.characters().at(1).tutorial);
}
