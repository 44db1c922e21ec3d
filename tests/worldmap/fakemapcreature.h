#pragma once

#include "appearances/creatureplaceholderappearanceinstance.h"
#include "appearances/iplaceholdercreature.h"
#include "appearances/outfitappearanceinstance.h"

#include <memory>
#include <vector>

namespace quelm::test
{

// A creature as the world map sees it, recording what the map does to it.
class TFakeMapCreature : public appearances::IPlaceholderCreature,
                         public std::enable_shared_from_this<TFakeMapCreature>
{
public:
    struct TMovement
    {
        qint64 m_Start;
        qint64 m_End;
        worldmap::TWorldMapCoordinate m_From;
        quint32 m_Direction;
        quint8 m_FromElevation;
        quint8 m_ToElevation;
    };

    static std::shared_ptr<TFakeMapCreature> make(quint32 ID, quint8 Type = 1, bool Unpassable = false)
    {
        auto pCreature = std::make_shared<TFakeMapCreature>();
        pCreature->m_ID = ID;
        pCreature->m_Type = Type;
        pCreature->m_Unpassable = Unpassable;
        pCreature->m_pPlaceholder = std::make_shared<appearances::TCreaturePlaceholderAppearanceInstance>(
            std::weak_ptr<appearances::IPlaceholderCreature>(pCreature));
        return pCreature;
    }

    void advanceAnimations(qint64) override {}
    bool isWalking() const override { return false; }
    bool isPlayerCreature() const override { return m_Player; }
    bool isMounted() const override { return false; }
    bool hasMarks() const override { return false; }
    std::vector<QColor> getMapMarkColours() const override { return {}; }
    std::shared_ptr<appearances::TOutfitAppearanceInstance> getOutfitInstance() const override
    {
        return nullptr;
    }
    std::shared_ptr<appearances::TOutfitAppearanceInstance> getMountInstance() const override
    {
        return nullptr;
    }
    worldmap::TWorldMapSubfieldExtent getWalkPixelOffset() const override { return {0, 0, 0}; }
    ::shared::TExtent getWalkFieldOffset() const override { return {0, 0, 0}; }
    quint8 getWalkCurrentElevation() const override { return 0; }
    quint32 getID() const override { return m_ID; }
    quint8 getType() const override { return m_Type; }
    bool isUnpassable() const override { return m_Unpassable; }
    bool isOnMap() const override { return m_OnMap; }
    void setOnMap() override { m_OnMap = true; }
    void clearOnMap() override { m_OnMap = false; }
    worldmap::TWorldMapCoordinate getPosition() const override { return m_Position; }
    void setPosition(const worldmap::TWorldMapCoordinate& Position) override { m_Position = Position; }
    quint8 getDirection() const override { return m_Direction; }
    void setDirection(quint8 Direction) override { m_Direction = Direction; }
    void startMovement(qint64 Start, qint64 End, const worldmap::TWorldMapCoordinate& From, quint32 Direction,
                       quint8 FromElevation, quint8 ToElevation) override
    {
        m_Movements.push_back({Start, End, From, Direction, FromElevation, ToElevation});
    }
    void resetMovement() override { ++m_Resets; }
    std::shared_ptr<appearances::TCreaturePlaceholderAppearanceInstance>
    getPlaceholderInstance() const override
    {
        return m_pPlaceholder;
    }

    quint32 m_ID = 0;
    quint8 m_Type = 1;
    bool m_Unpassable = false;
    bool m_Player = false;
    bool m_OnMap = false;
    worldmap::TWorldMapCoordinate m_Position;
    quint8 m_Direction = 2;
    std::vector<TMovement> m_Movements;
    int m_Resets = 0;
    std::shared_ptr<appearances::TCreaturePlaceholderAppearanceInstance> m_pPlaceholder;
};

} // namespace quelm::test
